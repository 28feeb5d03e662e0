// Every corpus file, fully formatted under the option sets that change how tokens meet or which
// comments stay, keeps the lexemes Oracle reads and its SQL*Plus lines.
#include "CorpusCases.h"

#include "engine/SQLParser.h"
#include "support/OptionProbes.h"
#include "support/OracleLexer.h"

#include <gtest/gtest.h>

#include <iostream>

namespace lintaro::test {
namespace {

// Parenthesis spacing 1, the default, and the default comma style run with "Defaults".
const char* const kLexemeSets[] = {
    "Defaults",
    "LeftAlignment",
    "ListCommasAfter",
    "ListCommasBefore",
    "ListCommasBeforeWithSpace",
    "ParenthesesCompact",
    "ParenthesesSpaceInside",
    "ParenthesesSpaceBeforeAndInside",
    "RemoveCommentsKeepHints",
    "RemoveCommentsAndHints",
    "MostDifferent",
};

class CorpusLexemes : public ::testing::TestWithParam<const char*> {};

TEST_P(CorpusLexemes, FormatKeepsOracleLexemesAndSqlPlusLines) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;
    COptions options;
    OptionSet(GetParam()).tweak(options);
    LexemeTally tally;
    size_t failures = 0;
    for (const CorpusFile& file : corpus) {
        CSQLParser parser;
        parser.Options() = options;
        parser.SetInputText(file.text);
        parser.Format(0);
        const std::optional<std::string> difference =
            CompareLexemes(file.text, parser.OutputText(), options, &tally);
        if (difference && ++failures <= 5)
            ADD_FAILURE() << "Format(0) of " << file.name << " with " << ChangedOptions(options)
                          << ":\n  " << *difference;
    }
    EXPECT_EQ(failures, 0u) << "files whose lexemes changed, of " << corpus.size();
    std::cout << "[ lexemes  ] " << corpus.size() << " files under " << GetParam() << ": "
              << tally.lexemes << " lexemes, " << tally.sqlPlusLines << " SQL*Plus lines, "
              << tally.joins << " operator joins" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(OptionSets, CorpusLexemes, ::testing::ValuesIn(kLexemeSets),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace lintaro::test
