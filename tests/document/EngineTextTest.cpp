// Editor text for the engine: every kind of line end becomes a line feed.
#include "document/EngineText.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

TEST(EngineTextTest, LineEndsBecomeLineFeeds) {
    const std::pair<QString, std::u16string> cases[] = {
        {"", u""},
        {"select 1", u"select 1"},
        {"a\r\nb", u"a\nb"},
        {"a\rb", u"a\nb"},
        {"a\nb", u"a\nb"},
        {"a\r\r\nb", u"a\n\nb"},
        {"a\n\rb", u"a\n\nb"},
        {"a -- c\r\n", u"a -- c\n"},
        {QString::fromUtf16(u"\u00E9\U0001F600\r"), u"\u00E9\U0001F600\n"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ToEngineText(text), expected);
    }
}

} // namespace
} // namespace lintaro
