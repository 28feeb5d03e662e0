// The shared corpus, formatted and capitalised under a table of option sets, keeps its text.
#include "CorpusCases.h"
#include "PropertyRun.h"

#include "support/OptionProbes.h"
#include "support/ReadingCheck.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Each instance gets one entry of OptionSets as its parameter, so both tests below run once per
// option set.
class CorpusProperty : public ::testing::TestWithParam<NamedOptions> {
protected:
    // Runs every corpus file in mode and reports the files whose run breaks the property.
    void CheckCorpus(RunMode mode) {
        const std::vector<CorpusFile>& corpus = Corpus();
        ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;
        // Each call starts from default options and applies only this instance's tweak, so nothing
        // carries over between modes or sets.
        COptions options;
        GetParam().tweak(options);
        size_t failures = 0;
        for (const CorpusFile& file : corpus) {
            const std::optional<std::string> failure = RunAndCheck(mode, file.text, options);
            // Only the first five failing files are written out, with the options that differ from
            // the defaults. The check after the loop reports the full count.
            if (failure && ++failures <= 5)
                ADD_FAILURE() << RunModeName(mode) << " of " << file.name << " with "
                              << ChangedOptions(options) << ":\n  " << *failure;
        }
        EXPECT_EQ(failures, 0u) << "files whose run broke the property, of " << corpus.size();
    }
};

TEST_P(CorpusProperty, FullFormatKeepsTextAndLiterals) {
    CheckCorpus(RunMode::Format);
}

TEST_P(CorpusProperty, CapitaliseChangesOnlyLetterCase) {
    CheckCorpus(RunMode::Capitalise);
}

// This test does not use the option sets, so it runs once per file. It checks each file with its
// own EXPECT, so every mismatching file is named rather than only the first five.
TEST(CorpusReading, OnePassReadingIsReadingThenTokenizing) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;
    for (const CorpusFile& file : corpus)
        EXPECT_EQ(CompareOnePassReading(file.text), std::nullopt) << file.name;
}

// Each instance is named after its set's name. This relies on every name in the table being a
// valid GoogleTest name.
INSTANTIATE_TEST_SUITE_P(OptionSets, CorpusProperty, ::testing::ValuesIn(OptionSets()),
                         [](const ::testing::TestParamInfo<NamedOptions>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace lintaro::test
