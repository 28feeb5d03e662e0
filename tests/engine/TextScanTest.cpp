// The eight-at-a-time character searches against a plain reading of the same text, at every
// start and end, so that runs that cross or stop inside an eight-character block are covered.
#include "engine/TextScan.h"

#include <gtest/gtest.h>

#include <string>

namespace lintaro {
namespace {

// Line feeds, blanks and stops at uneven distances, longer than two blocks.
const std::u16string kText = u"ab'cd\n  \t x-\"y\n\n\n*       z'\n   \r\n\nlonger line with no stop at all\n";

bool IsStop(char16_t c) { return c == u'\'' || c == u'"' || c == u'*' || c == u'-' || c == u'\n'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

TEST(TextScan, FindAnyOfAndSkipAllOfStopWhereAPlainReadingDoes) {
    for (size_t end = 0; end <= kText.size(); ++end) {
        for (size_t from = 0; from <= end; ++from) {
            size_t stop = from;
            while (stop < end && !IsStop(kText[stop]))
                ++stop;
            size_t word = from;
            while (word < end && IsBlank(kText[word]))
                ++word;
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(end));
            EXPECT_EQ((FindAnyOf<u'\'', u'"', u'*', u'-', u'\n'>(kText.data(), from, end)), stop);
            EXPECT_EQ((SkipAllOf<u' ', u'\t', u'\r'>(kText.data(), from, end)), word);
        }
    }
}

// A comment opens at the second character of "--" or "/*"; the pair may straddle two blocks,
// or begin before the start of the search.
TEST(TextScan, FindCodeStopFindsQuotesLineFeedsAndCommentOpenings) {
    const std::u16string text =
        u"a - b * c -- d/*e*/ x--y 1234567-/-*//**/'q'\"n\"\n------- **** /x/*z 7--";
    auto isStop = [&](size_t k) {
        const char16_t c = text[k];
        return c == u'\'' || c == u'"' || c == u'\n' ||
               (k > 0 && ((c == u'-' && text[k - 1] == u'-') || (c == u'*' && text[k - 1] == u'/')));
    };
    for (size_t end = 0; end <= text.size(); ++end) {
        for (size_t from = 0; from <= end; ++from) {
            size_t stop = from;
            while (stop < end && !isStop(stop))
                ++stop;
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(end));
            EXPECT_EQ(FindCodeStop(text.data(), from, end), stop);
        }
    }
}

TEST(TextScan, SkipLinesCountsLineFeedsAcrossBlocks) {
    for (size_t from = 0; from <= kText.size(); ++from) {
        for (size_t count = 0; count <= 12; ++count) {
            size_t expected = from;
            size_t left = count;
            for (size_t i = from; left > 0; ++i) {
                if (i == kText.size()) {
                    expected = kText.size() + 1; // fewer lines than asked for
                    break;
                }
                if (kText[i] == u'\n' && --left == 0)
                    expected = i + 1;
            }
            SCOPED_TRACE("from " + std::to_string(from) + ", " + std::to_string(count) + " lines");
            EXPECT_EQ(SkipLines(kText, from, count), expected);
        }
    }
}

TEST(TextScan, LineEndIsTheNextLineFeedOrTheEnd) {
    const std::u16string empty, oneLine = u"abc", twoLines = u"abc\nd";
    EXPECT_EQ(LineEnd(empty, 0), 0u);
    EXPECT_EQ(LineEnd(oneLine, 1), 3u);
    EXPECT_EQ(LineEnd(twoLines, 0), 3u);
    EXPECT_EQ(LineEnd(twoLines, 3), 3u);
    EXPECT_EQ(LineEnd(twoLines, 4), 5u);
    EXPECT_EQ(LineEnd(twoLines, 9), 5u); // past the end: the end
}

} // namespace
} // namespace lintaro
