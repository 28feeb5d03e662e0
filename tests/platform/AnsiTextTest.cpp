// The ANSI code page of this platform: UTF-8, with Latin-1 for bytes that are not UTF-8.
#include "platform/AnsiText.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

struct AnsiCase {
    const char* bytes;
    std::u16string text;
};

TEST(AnsiTextTest, BytesToText) {
    const AnsiCase cases[] = {
        {"", u""},
        {"select 1", u"select 1"},
        {"caf\xC3\xA9", u"caf\u00E9"},           // UTF-8
        {"caf\xE9", u"caf\u00E9"},               // Latin-1: not UTF-8
        {"\xF0\x9F\x98\x80", u"\U0001F600"},     // four bytes, one pair
        {"\xC3\xA9\xE9", u"\u00C3\u00A9\u00E9"}, // partly UTF-8 is Latin-1 throughout
        {"\xEF\xBB\xBFx", u"\uFEFFx"},           // a mark is text here
        {"a\r\nb", u"a\r\nb"},                   // line ends untouched
    };
    for (const AnsiCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(AnsiToText(c.bytes), c.text);
    }
}

TEST(AnsiTextTest, TextToBytes) {
    bool replaced = true;
    EXPECT_EQ(TextToAnsi(u"caf\u00E9 \U0001F600", &replaced), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(TextToAnsi(u"a\xDBFF", &replaced), "a\xEF\xBF\xBD");
    EXPECT_TRUE(replaced);
    EXPECT_EQ(TextToAnsi(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace lintaro
