// libFuzzer target: bytes become options and SQL text; both runs must end, keep their text and
// give the same text when run again over their output, and a full format must keep the lexemes
// Oracle reads and the SQL*Plus lines.
#include "engine/SQLParser.h"
#include "support/OptionProbes.h"
#include "support/OracleLexer.h"
#include "support/ReadingCheck.h"
#include "support/SqlOracle.h"
#include "support/TextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace lintaro;
using namespace lintaro::test;

// The values an option byte chooses from; the default comes first.
std::vector<int32_t> Choices(const OptionEntry& entry, int32_t current) {
    const OptionProbes probes = ProbesFor(entry);
    std::vector<int32_t> values{current};
    for (const std::vector<int32_t>* group : {&probes.inRange, &probes.outOfRange, &probes.extreme})
        for (int32_t value : *group)
            if (value != current) values.push_back(value);
    return values;
}

// Input layout: one byte per option entry (every stored entry, then each group's unstored ones,
// group by group), up to the first line feed, which ends the block and is dropped; the entries
// the block does not reach keep their defaults. Each byte picks from the entry's probe values
// with (byte - '0') modulo their number, so '0' is the default and '1', '2', ... are the values
// the option's form offers, then values outside that range, then the extremes of int32. The rest
// is the SQL text, read as UTF-8 where it is well-formed (encoded surrogates too) and as Latin-1
// elsewhere, so ASCII syntax and any UTF-16 code unit are both in reach.
//
// Reads the option block into options and returns the offset of the SQL text.
size_t ReadOptions(const uint8_t* data, size_t size, COptions& options) {
    size_t at = 0;
    for (const OptionEntry& entry : AllEntries(options)) {
        if (at == size || data[at] == '\n') break;
        const uint8_t pick = static_cast<uint8_t>(data[at++] - '0');
        if (entry.info->kind == COptions::COptElementBase::String) {
            const std::vector<std::string>& texts = StringProbes();
            *static_cast<std::string*>(entry.info->value) = texts[pick % texts.size()];
            continue;
        }
        const int32_t current = entry.info->kind == COptions::COptElementBase::Flag
                                    ? *static_cast<const bool*>(entry.info->value)
                                    : *static_cast<const int32_t*>(entry.info->value);
        const std::vector<int32_t> values = Choices(entry, current);
        SetNumber(entry, values[pick % values.size()]);
    }
    if (at < size && data[at] == '\n') ++at;
    return at;
}

[[noreturn]] void Fail(const char* mode, const std::u16string& input, const std::u16string& output,
                       const COptions& options, const std::string& reason) {
    std::fprintf(stderr, "\n%s broke a property\n  input: %s\n  output: %s\n  options: %s\n  %s\n",
                 mode, Quote(input).c_str(), Quote(output).c_str(), ChangedOptions(options).c_str(),
                 reason.c_str());
    std::abort();
}

// Runs parser in mode over its input with options set afresh, and checks the result.
void RunAndCheck(CSQLParser& parser, int mode, const COptions& options) {
    parser.Options() = options;
    const char* name = mode == 0 ? "Format(0)" : "Format(1)";
    try {
        parser.Format(mode);
    } catch (const std::exception& error) {
        Fail(name, parser.InputText(), {}, options, std::string("the run threw: ") + error.what());
    }
    std::optional<std::string> broken =
        mode == 0 ? CheckFormatted(parser.InputText(), parser.OutputText(), options)
                  : CheckCapitalised(parser.InputText(), parser.OutputText(), options);
    if (!broken && mode == 0)
        broken = CompareLexemes(parser.InputText(), parser.OutputText(), options);
    if (!broken) {
        CSQLParser again;
        again.Options() = options;
        again.SetInputText(parser.OutputText());
        again.Format(mode);
        broken = CompareSecondPass(parser.OutputText(), again.OutputText());
    }
    if (broken) Fail(name, parser.InputText(), parser.OutputText(), options, *broken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    COptions options;
    const size_t text = ReadOptions(data, size, options);
    const std::u16string input =
        DecodeLenient(std::string_view(reinterpret_cast<const char*>(data) + text, size - text));
    // One parser for both runs, as the formatter's document keeps one: the second run must not
    // depend on what the first left behind.
    if (const std::optional<std::string> differs = CompareOnePassReading(input))
        Fail("ReadScript", input, {}, options, *differs);
    CSQLParser parser;
    parser.SetInputText(input);
    RunAndCheck(parser, 0, options);
    RunAndCheck(parser, 1, options);
    return 0;
}
