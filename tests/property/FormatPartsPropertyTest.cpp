// Formatting part of the corpus files: formatter-off regions dropped in at many places stay byte
// for byte and a second run changes nothing; line ranges change only the lines of the statements
// they touch, as an independent reading of the script tells them.
#include "CorpusCases.h"

#include "engine/FormatParts.h"
#include "support/SqlOracle.h"
#include "support/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lintaro::test {
namespace {

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    for (size_t begin = 0;;) {
        const size_t end = text.find(u'\n', begin);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(begin));
            return lines;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

// The text without white space and with ASCII letters in upper case: what a format keeps.
std::u16string Kept(std::u16string_view text) {
    std::u16string kept;
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            kept += c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    return kept;
}

// Deterministic choices, the same on every run.
class Choices {
public:
    explicit Choices(uint64_t seed) : m_state(seed * 2654435761u + 1) {}
    size_t below(size_t count) {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        return count == 0 ? 0 : static_cast<size_t>((m_state >> 33) % count);
    }

private:
    uint64_t m_state;
};

const char* const kPropertySets[] = {"Defaults", "MostDifferent", "RemoveCommentsKeepHints"};

class PartsProperty : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_FALSE(Corpus().empty()) << "no files under " << LINTARO_CORPUS_DIR;
        OptionSet(GetParam()).tweak(m_options);
    }
    COptions m_options;
};

// Regions from a line between the directives to the next, some never closed: their text comes
// back as it stood, the text keeps every character it had, and a second run changes nothing.
TEST_P(PartsProperty, FormatterOffRegionsStayAndASecondRunChangesNothing) {
    const bool commentsGo = m_options.comments.m_bRemoveComments;
    size_t seed = 0;
    size_t failures = 0;
    size_t regions = 0;
    for (const CorpusFile& file : Corpus()) {
        const std::vector<std::u16string_view> lines = SplitLines(file.text);
        Choices choose(++seed);
        std::u16string input;
        for (size_t k = 0; k < lines.size(); ++k) {
            switch (choose.below(12)) {
            case 0:
                input += u"-- lintaro-format off\n";
                break;
            case 1:
                input += u"   /* lintaro-format on */\n";
                break;
            case 2:
                input += u"-- lintaro-format on\n\n";
                break;
            default:
                break;
            }
            input += lines[k];
            if (k + 1 < lines.size()) input += u'\n';
        }
        const std::u16string once = FormatSqlParts(input, FormatMode::Format, m_options);
        const std::u16string twice = FormatSqlParts(once, FormatMode::Format, m_options);
        std::string failure;
        size_t at = 0;
        for (const TextSpan& region : FindFormatterOffRegions(input)) {
            ++regions;
            at = once.find(input.substr(region.begin, region.end - region.begin), at);
            if (at == std::u16string::npos) {
                failure = "the region at " + std::to_string(region.begin) + " is not in the output";
                break;
            }
        }
        if (failure.empty() && !commentsGo && Kept(input) != Kept(once))
            failure = "characters changed";
        if (failure.empty() && twice != once) failure = "a second run changed the text";
        if (!failure.empty() && ++failures <= 5) ADD_FAILURE() << file.name << ": " << failure;
    }
    EXPECT_EQ(failures, 0u);
    EXPECT_GT(regions, Corpus().size() * 5) << "too few regions to tell";
}

// One range per file at a chosen place: the lines before the statement where it begins and after
// the one where it ends stay as they are; the statements' lines formatted again change nothing;
// and a range over every line formats the file as a whole run does.
TEST_P(PartsProperty, LineRangesKeepEveryOtherLine) {
    size_t seed = 0;
    size_t failures = 0;
    size_t changed = 0;
    for (const CorpusFile& file : Corpus()) {
        const std::vector<std::u16string_view> lines = SplitLines(file.text);
        const Script script = ReadScript(file.text);
        auto between = [&](size_t line) {
            return line < script.betweenStatements.size() && script.betweenStatements[line];
        };
        Choices choose(++seed);
        const size_t first = choose.below(lines.size());
        const size_t last = std::min(lines.size() - 1, first + choose.below(8));
        size_t begin = first, end = last + 1;
        while (begin > 0 && !between(begin))
            --begin;
        while (end < lines.size() && !between(end))
            ++end;

        const std::vector<LineRange> range{{first + 1, last + 1}};
        const std::u16string output =
            FormatSqlParts(file.text, FormatMode::Format, m_options, &range);
        const std::vector<std::u16string_view> outputLines = SplitLines(output);
        if (output != file.text) ++changed;
        std::string failure;
        const size_t after = lines.size() - end;
        if (outputLines.size() < begin + after ||
            !std::equal(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(begin),
                        outputLines.begin()) ||
            !std::equal(lines.end() - static_cast<std::ptrdiff_t>(after), lines.end(),
                        outputLines.end() - static_cast<std::ptrdiff_t>(after)))
            failure = "lines outside " + std::to_string(begin + 1) + ".." + std::to_string(end) +
                      " changed";
        const size_t formattedEnd = outputLines.size() - after;
        if (failure.empty() && formattedEnd > begin) {
            const std::vector<LineRange> again{{begin + 1, formattedEnd}};
            if (FormatSqlParts(output, FormatMode::Format, m_options, &again) != output)
                failure = "the formatted lines formatted again changed";
        }
        const std::vector<LineRange> all{{1, lines.size()}};
        std::u16string whole = FormatSqlParts(file.text, FormatMode::Format, m_options, &all);
        std::u16string expected = FormatSql(file.text, FormatMode::Format, m_options).text;
        for (std::u16string* text : {&whole, &expected}) {
            text->erase(0, std::min(text->size(), text->find_first_not_of(u" \t\r\n")));
            text->erase(text->find_last_not_of(u" \t\r\n") + 1);
        }
        if (failure.empty() && whole != expected)
            failure = "a range over every line formats otherwise than a whole run";
        if (!failure.empty() && ++failures <= 5)
            ADD_FAILURE() << file.name << " with lines " << first + 1 << ":" << last + 1 << ": "
                          << failure;
    }
    EXPECT_EQ(failures, 0u);
    EXPECT_GT(changed, Corpus().size() / 2) << "too few ranges changed anything to tell";
}

INSTANTIATE_TEST_SUITE_P(OptionSets, PartsProperty, ::testing::ValuesIn(kPropertySets),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace lintaro::test
