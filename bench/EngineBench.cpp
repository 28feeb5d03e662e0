// lintaro-bench: in-process throughput of the engine on the real corpus, on a large generated
// input and on deeply nested parentheses.
#include "BenchInput.h"
#include "SqlGenerator.h"

#include "engine/Analysis.h"
#include "engine/SQLParser.h"
#include "engine/Tokenizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct Input {
    std::string name;
    std::u16string text;
    int64_t utf8Bytes = 0; // throughput counts the input's UTF-8 size: what a file of it holds
};

Input MakeInput(std::string name, std::u16string text) {
    const auto bytes = static_cast<int64_t>(lintaro::bench::Utf8Size(text));
    return {std::move(name), std::move(text), bytes};
}

std::u16string GeneratedText() {
    std::u16string text;
    if (!lintaro::bench::DecodeUtf8(lintaro::bench::GenerateSql(lintaro::bench::kGeneratedBytes),
                                    text))
        throw std::runtime_error("the generated input is not valid UTF-8");
    return text;
}

std::u16string NestedParentheses(int depth, bool closed) {
    std::u16string text = u"select " + std::u16string(static_cast<size_t>(depth), u'(') + u"1";
    if (closed) text += std::u16string(static_cast<size_t>(depth), u')');
    return text + u" from dual";
}

void TokenizeAnalyse(benchmark::State& state, const Input& input) {
    const lintaro::COptions options;
    lintaro::TokenList tokens;
    for (auto _ : state) {
        lintaro::Tokenize(input.text, tokens);
        // The full format's analysis, operator merging included.
        lintaro::Analyse(tokens, true, options);
        benchmark::DoNotOptimize(tokens.Items().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * input.utf8Bytes);
}

// The engine's front door, as the programs call it; the tokens' memory serves every run, as the
// desktop program's parser keeps it.
void Format(benchmark::State& state, const Input& input, lintaro::FormatMode mode,
            const lintaro::COptions& options) {
    lintaro::TokenList tokens;
    // One run outside the timing, so that an engine that gives nothing is not timed.
    if (lintaro::FormatSql(input.text, mode, options, &tokens).text.empty()) {
        state.SkipWithError("the engine gave no output");
        return;
    }
    for (auto _ : state) {
        const lintaro::FormattedText result = lintaro::FormatSql(input.text, mode, options, &tokens);
        benchmark::DoNotOptimize(result.text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * input.utf8Bytes);
}

// The inputs are passed by reference: the registration would otherwise copy each of them.
template <typename Function, typename... Args>
void Register(const std::string& name, Function function, const Input& input, Args... args) {
    benchmark::RegisterBenchmark(name.c_str(), function, std::cref(input), args...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

    Input corpus;
    Input generated;
    Input plsql;
    try {
        corpus = MakeInput("corpus", lintaro::bench::Concatenate(
                                         lintaro::bench::ReadCorpus(lintaro::bench::CorpusDir())));
        plsql = MakeInput("plsql", lintaro::bench::Concatenate(lintaro::bench::ReadCorpus(
                                       lintaro::bench::PlsqlDir(), {".sql", ".pks", ".pkb", ".plb"})));
        generated = MakeInput("generated", GeneratedText());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lintaro-bench: %s\n", error.what());
        return 1;
    }
    const Input parenthesesClosed = MakeInput("closed", NestedParentheses(10000, true));
    const Input parenthesesOpen = MakeInput("unclosed", NestedParentheses(10000, false));

    const lintaro::COptions defaults;
    // The layout of single statements: no blocks, no blank lines kept.
    lintaro::COptions flat;
    flat.plsql.m_bBlockLayout = false;
    flat.general.m_bKeepBlankLines = false;

    Register("TokenizeAnalyse/corpus", TokenizeAnalyse, corpus);
    for (const Input* document : {&corpus, &generated, &plsql}) {
        Register("Capitalise/" + document->name, Format, *document,
                 lintaro::FormatMode::Capitalise, std::cref(defaults));
        Register("Format/" + document->name, Format, *document, lintaro::FormatMode::Format,
                 std::cref(defaults));
        Register("FormatFlat/" + document->name, Format, *document, lintaro::FormatMode::Format,
                 std::cref(flat));
    }
    for (const Input* parentheses : {&parenthesesClosed, &parenthesesOpen})
        Register("FormatNestedParentheses10000/" + parentheses->name, Format, *parentheses,
                 lintaro::FormatMode::Format, std::cref(defaults));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
