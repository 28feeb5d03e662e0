// The hot key field: one combination, what it stores, and the keys it leaves to the dialog.
#include "platform/HotKeyEdit.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace lintaro {
namespace {

// Drives a HotKeyEdit with simulated key presses and checks the value it stores, the single
// combination it shows, and the keys it leaves to its dialog. Each typing case starts from a
// stored value and presses keys in order. It then compares the result with both hotKey() and the
// PortableText form of keySequence(). Other tests cover a value above 16 bits, a stored key with
// no Qt form and the clear button. The last tests cover Tab, Escape and Return inside a dialog
// whose OK button is the default.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Keys pressed one after another into a field holding `start`, and the value it holds then.
struct TypingCase {
    const char* name;
    int32_t start;
    std::vector<Press> presses;
    int32_t value;
    const char* shown;
};

// A modifier pressed alone, or a key without a virtual key, leaves the old value. Backspace alone
// empties the field, while Ctrl+Backspace is stored as 0x0208. A later combination replaces an
// earlier one.
const TypingCase kTypingCases[] = {
    {"CombinationIsTaken",
     0,
     {{Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier}},
     838,
     "Ctrl+Shift+F"},
    {"NextCombinationReplacesIt",
     0,
     {{Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_F5, Qt::AltModifier}},
     0x0474,
     "Alt+F5"},
    {"KeyWithoutModifiers", 838, {{Qt::Key_F9}}, 0x0078, "F9"},
    {"ModifiersAloneChangeNothing",
     838,
     {{Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Shift, Qt::ShiftModifier}},
     838,
     "Ctrl+Shift+F"},
    {"BackspaceEmptiesTheField", 838, {{Qt::Key_Backspace}}, 0, ""},
    {"CtrlBackspaceIsAHotKey",
     0,
     {{Qt::Key_Backspace, Qt::ControlModifier}},
     0x0208,
     "Ctrl+Backspace"},
    {"KeyWithoutVirtualKeyIsIgnored",
     838,
     {{Qt::Key_VolumeUp, Qt::ControlModifier}},
     838,
     "Ctrl+Shift+F"},
    {"MetaIsLeftOut", 0, {{Qt::Key_G, Qt::MetaModifier | Qt::ControlModifier}}, 0x0247, "Ctrl+G"},
    {"ExtendedKeyStoredWithExt", 0, {{Qt::Key_End, Qt::ControlModifier}}, 0x0A23, "Ctrl+End"},
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class HotKeyTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(HotKeyTyping, HoldsOneCombination) {
    const TypingCase& c = GetParam();
    HotKeyEdit field;
    field.setHotKey(c.start);
    for (const Press& press : c.presses)
        QTest::keyClick(&field, press.key, press.modifiers);
    EXPECT_EQ(field.hotKey(), c.value);
    EXPECT_EQ(field.keySequence().toString(QKeySequence::PortableText).toStdString(), c.shown);
    // At most one combination is shown, however many keys were pressed.
    EXPECT_LE(field.keySequence().count(), 1);
}

INSTANTIATE_TEST_SUITE_P(HotKeyEdit, HotKeyTyping, testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotKeyEdit, ShowsOnlyTheLowSixteenBitsOfAStoredValue) {
    HotKeyEdit field;
    // Only the low 16 bits are kept: 838 + 65536 reads back as 838.
    field.setHotKey(838 + 65536);
    EXPECT_EQ(field.hotKey(), 838);
    EXPECT_EQ(field.keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
}

TEST(HotKeyEdit, KeepsAStoredKeyItCannotShowUntilAnotherIsPressed) {
    HotKeyEdit field;
    field.setHotKey(0x02A6); // a browser key of another keyboard
    EXPECT_EQ(field.hotKey(), 0x02A6);
    // The value stays 0x02A6 though nothing is shown; Alt+K then replaces it with 0x044B, flag
    // 0x04 and key 0x4B.
    EXPECT_TRUE(field.keySequence().isEmpty());
    QTest::keyClick(&field, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(field.hotKey(), 0x044B);
}

TEST(HotKeyEdit, ClearButtonEmptiesTheValue) {
    HotKeyEdit field;
    field.setHotKey(838);
    auto* line = field.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The inner line edit must offer a clear button, and clear() must reset the stored value to 0,
    // not only the text.
    ASSERT_TRUE(line->isClearButtonEnabled());
    field.clear();
    EXPECT_EQ(field.hotKey(), 0);
}

// Tab, Escape and Enter keep their dialog meaning, so the dialog stays usable from the keyboard.
class HotKeyInDialog : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_dialog);
        m_first = new HotKeyEdit;
        m_second = new HotKeyEdit;
        layout->addWidget(m_first);
        layout->addWidget(m_second);
        auto* ok = new QPushButton(QStringLiteral("OK"));
        // As the default button, Return anywhere in the dialog clicks OK, which accepts.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);
        layout->addWidget(ok);
        m_dialog.show();
        // Shown, exposed and activated before focus is set, since hasFocus() reports focus only in
        // the active window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
        m_dialog.activateWindow();
        m_first->setFocus();
        // Each test then checks that this value survives the key it sends.
        m_first->setHotKey(838);
    }

    QDialog m_dialog;
    HotKeyEdit* m_first = nullptr;
    HotKeyEdit* m_second = nullptr;
};

TEST_F(HotKeyInDialog, TabMovesToTheNextField) {
    QTest::keyClick(m_first, Qt::Key_Tab);
    EXPECT_TRUE(m_second->hasFocus());
    // Tab only moves focus; the field it leaves keeps its value.
    EXPECT_EQ(m_first->hotKey(), 838);
    QTest::keyClick(m_second, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(m_first->hasFocus());
    // Backtab is not stored either, so the second field stays 0.
    EXPECT_EQ(m_second->hotKey(), 0);
}

TEST_F(HotKeyInDialog, EscapeReachesTheDialog) {
    QSignalSpy rejected(&m_dialog, &QDialog::rejected);
    QTest::keyClick(m_first, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(m_first->hotKey(), 838);
}

TEST_F(HotKeyInDialog, EnterReachesTheDialog) {
    QSignalSpy accepted(&m_dialog, &QDialog::accepted);
    QTest::keyClick(m_first, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(m_first->hotKey(), 838);
}

} // namespace
} // namespace lintaro
