// One checked run of the engine, and the shrinking of failing cases.
#include "PropertyRun.h"

#include "engine/SQLParser.h"
#include "support/OptionProbes.h"
#include "support/SqlOracle.h"
#include "support/TextCodec.h"

#include <exception>

namespace lintaro::test {

namespace {

// Joins the pieces in order; no pieces give an empty text.
std::u16string Join(const std::vector<std::u16string>& pieces) {
    std::u16string text;
    for (const std::u16string& piece : pieces)
        text += piece;
    return text;
}

// Drops runs of pieces, halving the run length, while the case keeps failing.
template <typename Fails> void DropPieces(std::vector<std::u16string>& pieces, Fails&& fails) {
    // Run lengths halve from half the number of pieces down to 1, so 8 pieces try runs of 4, 2 and
    // 1. With fewer than two pieces the loop never starts.
    for (size_t run = pieces.size() / 2; run >= 1; run /= 2) {
        for (size_t at = 0; at + run <= pieces.size();) {
            std::vector<std::u16string> fewer = pieces;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                        fewer.begin() + static_cast<std::ptrdiff_t>(at + run));
            // When the shorter text still fails, the cut is kept and at stays where it is, because
            // the pieces after the cut have moved down into its place. Only a cut that makes the
            // case pass moves on past the run.
            if (fails(Join(fewer)))
                pieces = std::move(fewer);
            else
                at += run;
        }
    }
}

} // namespace

const char* RunModeName(RunMode mode) {
    // Any mode other than Format prints as Format(1), which is the int value the engine is called
    // with.
    return mode == RunMode::Format ? "Format(0)" : "Format(1)";
}

namespace {

// The output of a fresh parser with options over input, or what the run threw.
std::optional<std::u16string> Run(RunMode mode, const std::u16string& input,
                                  const COptions& options, std::string& error) {
    // A new parser is made for each run, so no state from an earlier run reaches this one.
    CSQLParser parser;
    parser.Options() = options;
    parser.SetInputText(input);
    try {
        // Only std::exception is caught. Its text goes into error, and the run returns nothing.
        parser.Format(static_cast<int>(mode));
    } catch (const std::exception& thrown) {
        error = std::string("the run threw: ") + thrown.what();
        return std::nullopt;
    }
    return parser.OutputText();
}

} // namespace

std::optional<std::string> RunAndCheck(RunMode mode, const std::u16string& input,
                                       const COptions& options) {
    std::string error;
    const std::optional<std::u16string> output = Run(mode, input, options, error);
    if (!output) return error;
    if (std::optional<std::string> broken =
            mode == RunMode::Format ? CheckFormatted(input, *output, options)
                                    : CheckCapitalised(input, *output, options))
        return broken;
    // After the property holds, a second pass runs the same options over the first output, and
    // CompareSecondPass then judges the two outputs.
    const std::optional<std::u16string> again = Run(mode, *output, options, error);
    if (!again) return "second pass: " + error;
    return CompareSecondPass(*output, *again);
}

ReducedCase Reduce(RunMode mode, std::vector<std::u16string> pieces, COptions options) {
    // The lambda reads options by reference, so pieces and characters are dropped while the full
    // option set is still in place, before any member is reset.
    auto fails = [&](const std::u16string& input) {
        return RunAndCheck(mode, input, options).has_value();
    };
    DropPieces(pieces, fails);

    // Then single characters, for an input that is short by now.
    std::vector<std::u16string> characters;
    for (char16_t c : Join(pieces))
        characters.push_back(std::u16string(1, c));
    // Single characters are tried only when there are 400 or fewer, because each try is a full
    // checked run.
    if (characters.size() <= 400) DropPieces(characters, fails);
    const std::u16string input = Join(characters);

    const COptions defaults;
    COptions trial = options;
    // trial and fallback list their entries in the same order, so entry i of each is the same
    // member: one at its current value, the other at its default.
    const std::vector<OptionEntry> entries = AllEntries(trial);
    COptions fallback = defaults;
    const std::vector<OptionEntry> defaultEntries = AllEntries(fallback);
    for (size_t i = 0; i < entries.size(); ++i) {
        const COptions before = trial;
        // Each member is set to its default according to its kind. Kinds other than integer and
        // flag are taken as strings.
        switch (entries[i].info->kind) {
        case COptions::COptElementBase::Integer:
            *static_cast<int32_t*>(entries[i].info->value) =
                *static_cast<const int32_t*>(defaultEntries[i].info->value);
            break;
        case COptions::COptElementBase::Flag:
            *static_cast<bool*>(entries[i].info->value) =
                *static_cast<const bool*>(defaultEntries[i].info->value);
            break;
        default:
            *static_cast<std::string*>(entries[i].info->value) =
                *static_cast<const std::string*>(defaultEntries[i].info->value);
            break;
        }
        // The reset stays only if the case still fails; otherwise trial goes back to the copy
        // taken before it.
        if (!RunAndCheck(mode, input, trial)) trial = before;
    }
    options = trial;
    // The failure text comes from one more run under the final options, and the options text lists
    // the members left changed.
    return {input, ChangedOptions(options), RunAndCheck(mode, input, options).value_or("")};
}

std::string Describe(RunMode mode, const ReducedCase& reduced) {
    return std::string(RunModeName(mode)) + " of " + Quote(reduced.input) + " with " +
           reduced.options + ":\n  " + reduced.failure;
}

} // namespace lintaro::test
