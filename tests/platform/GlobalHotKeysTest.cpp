// System-wide hot keys on a private X server: keys pressed through XTEST as a user would.
#include "platform/GlobalHotKeys.h"
#include "platform/HotKeyCode.h"

#include "DesktopTesting.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <X11/X.h>

namespace lintaro {
namespace {

using test::PressKeys;
using test::WaitFor;

// Codes in the form registerHotKey takes; the tests check each one against the key symbol and Xlib
// mask it should grab.
constexpr int32_t kCtrlShiftF = 838;
constexpr int32_t kCtrlShiftG = 0x0347;
constexpr int32_t kAltF5 = 0x0474;

// The identifiers reported so far.
QList<int> Reported(const QSignalSpy& spy) {
    QList<int> ids;
    // The first argument of each activated emission is the identifier.
    for (const QList<QVariant>& arguments : spy)
        ids << arguments.at(0).toInt();
    return ids;
}

// Presses keys, then a sentinel combination held by id 9, and waits for the sentinel: every
// report caused by keys has arrived by then, as the server delivers in order.
QList<int> PressAndCollect(GlobalHotKeys& hotKeys, const QStringList& keys) {
    // The spy exists before any key is pressed, so no report is missed.
    QSignalSpy spy(&hotKeys, &GlobalHotKeys::activated);
    EXPECT_TRUE(hotKeys.registerHotKey(9, kAltF5));
    for (const QString& combination : keys)
        PressKeys(combination);
    PressKeys(QStringLiteral("alt+F5"));
    EXPECT_TRUE(WaitFor([&] { return Reported(spy).contains(9); }));
    // The sentinel is released so the next call can register id 9 again and later held-combination
    // probes do not see it.
    hotKeys.unregisterHotKey(9);
    QList<int> ids = Reported(spy);
    ids.removeAll(9);
    return ids;
}

TEST(GlobalHotKeys, EachCombinationReportsItsIdentifier) {
    GlobalHotKeys hotKeys;
    ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftF));
    ASSERT_TRUE(hotKeys.registerHotKey(1, kCtrlShiftG));
    // The probe runs as a separate client, so this shows the grab is on the X server and not only
    // in this process.
    EXPECT_TRUE(test::IsCombinationHeld("f", ControlMask | ShiftMask));
    // Only exact ctrl+shift combinations report: g gives 1, f gives 0, plain f, ctrl+f and
    // ctrl+alt+shift+f give nothing, and the last g gives 1 again, so {1, 0, 1}.
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+g", "ctrl+shift+f", "f", "ctrl+f",
                                        "ctrl+alt+shift+f", "ctrl+shift+g"}),
              (QList<int>{1, 0, 1}));
}

TEST(GlobalHotKeys, CapsLockAndNumLockDoNotStopACombination) {
    GlobalHotKeys hotKeys;
    ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftF));
    // The lock states go Num on, then both on, then Caps only, and the last Caps_Lock turns both
    // off again for later tests.
    PressKeys("Num_Lock");
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+f"}), QList<int>{0});
    PressKeys("Caps_Lock");
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+f"}), QList<int>{0});
    PressKeys("Num_Lock");
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+f"}), QList<int>{0});
    PressKeys("Caps_Lock");
}

TEST(GlobalHotKeys, CombinationHeldByAnotherProgramStaysInactiveAndTheOtherWorks) {
    test::Child holder(test::KeyGrabberProgram(),
                       {"hold", "f", QString::number(ControlMask | ShiftMask)});
    // The grabber prints "grabbed" once its grab is in place; waiting for that line keeps
    // registration from racing it, and the Child destructor ends the holder after the test.
    ASSERT_TRUE(holder.process().waitForReadyRead(15000));
    ASSERT_EQ(holder.process().readLine().trimmed(), "grabbed");

    GlobalHotKeys hotKeys;
    EXPECT_FALSE(hotKeys.registerHotKey(0, kCtrlShiftF));
    EXPECT_FALSE(hotKeys.isRegistered(0));
    // Failing to get one combination does not stop another; the held ctrl+shift+f goes to the
    // holder, so only 1 is reported.
    EXPECT_TRUE(hotKeys.registerHotKey(1, kCtrlShiftG));
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+f", "ctrl+shift+g"}), QList<int>{1});
}

TEST(GlobalHotKeys, UnregisteredCombinationIsFreeAgain) {
    GlobalHotKeys hotKeys;
    ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftF));
    hotKeys.unregisterHotKey(0);
    EXPECT_FALSE(test::IsCombinationHeld("f", ControlMask | ShiftMask));
    // The NumLock variant (Mod2Mask) must be released too, not only the plain mask.
    EXPECT_FALSE(test::IsCombinationHeld("f", ControlMask | ShiftMask | Mod2Mask));
    // Empty lists are compared by size: Qt compares two empty lists by memcmp of null pointers.
    EXPECT_TRUE(PressAndCollect(hotKeys, {"ctrl+shift+f"}).isEmpty());
}

TEST(GlobalHotKeys, RegisteringAnIdentifierAgainReplacesItsCombination) {
    GlobalHotKeys hotKeys;
    ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftF));
    ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftG));
    // Registering id 0 again releases its old f grab, so only g reports 0.
    EXPECT_FALSE(test::IsCombinationHeld("f", ControlMask | ShiftMask));
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+f", "ctrl+shift+g"}), QList<int>{0});
}

TEST(GlobalHotKeys, OneCombinationServesOneIdentifier) {
    GlobalHotKeys hotKeys;
    ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftF));
    // With HOTKEYF_EXT shifted into the code, it is still the same combination, which is already
    // taken by id 0.
    EXPECT_FALSE(hotKeys.registerHotKey(1, kCtrlShiftF | (HOTKEYF_EXT << 8)))
        << "the extended flag names the same combination";
    EXPECT_EQ(PressAndCollect(hotKeys, {"ctrl+shift+f"}), QList<int>{0});
}

TEST(GlobalHotKeys, NoKeyAndUnknownKeysRegisterNothing) {
    GlobalHotKeys hotKeys;
    // A zero code and an unknown key code are both refused and leave no registration behind.
    EXPECT_FALSE(hotKeys.registerHotKey(0, 0));
    EXPECT_FALSE(hotKeys.registerHotKey(1, 0x02A6));
    EXPECT_FALSE(hotKeys.isRegistered(0));
    EXPECT_FALSE(hotKeys.isRegistered(1));
}

TEST(GlobalHotKeys, EndingReleasesEveryCombination) {
    {
        // Leaving the scope destroys hotKeys, which must release every grab, including the
        // CapsLock variant (LockMask) checked below.
        GlobalHotKeys hotKeys;
        ASSERT_TRUE(hotKeys.registerHotKey(0, kCtrlShiftF));
        ASSERT_TRUE(hotKeys.registerHotKey(1, kCtrlShiftG));
    }
    EXPECT_FALSE(test::IsCombinationHeld("f", ControlMask | ShiftMask));
    EXPECT_FALSE(test::IsCombinationHeld("g", ControlMask | ShiftMask | LockMask));
}

} // namespace
} // namespace lintaro
