// The X11 pieces where there is no X11 display (offscreen, Wayland): they do nothing, quietly.
#include "platform/ForeignWindows.h"
#include "platform/GlobalHotKeys.h"
#include "platform/HelpPage.h"

#include <gtest/gtest.h>

namespace lintaro {
namespace {

TEST(WithoutDisplay, NoHotKeyIsGrabbed) {
    GlobalHotKeys hotKeys;
    EXPECT_FALSE(hotKeys.registerHotKey(0, 838));
    EXPECT_FALSE(hotKeys.isRegistered(0));
    hotKeys.unregisterHotKey(0);
}

TEST(WithoutDisplay, NoWindowIsListedOrBroughtUp) {
    EXPECT_TRUE(ListTopLevelWindows().empty());
    EXPECT_FALSE(BringWindowUp(0x1234));
}

TEST(WithoutDisplay, HelpWithoutAPageDoesNothing) {
    EXPECT_EQ(ShowHelp(QString()), HelpShown::Missing);
}

} // namespace
} // namespace lintaro
