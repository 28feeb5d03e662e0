// The main window on an X display under a window manager, driven with the keyboard and the mouse
// as a user would: the find dialog, the side bar as the desktop names it, and a large input
// formatted while the window goes on.
#include "DesktopTesting.h"
#include "FormatterTesting.h"
#include "document/FormatRunner.h"
#include "document/LintaroDoc.h"
#include "document/LintaroView.h"
#include "document/SQLView.h"
#include "formatter/MainFrame.h"
#include "formatter/OutlookBar.h"
#include "options/Profile.h"
#include "platform/ForeignWindows.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using test::PressKeys;
using test::RunTool;
using test::WaitFor;

// Types text into the window that has the focus.
void Type(const QString& text) {
    RunTool("xdotool", {"type", "--delay", "20", text});
}

// Clicks the middle of a widget with the mouse.
void Click(QWidget& widget) {
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    RunTool("xdotool", {"mousemove", "--sync", QString::number(centre.x()),
                        QString::number(centre.y()), "click", "1"});
}

class MainFrameDisplayTest : public testing::Test {
protected:
    MainFrameDisplayTest()
        : m_manager(test::StartWindowManager()), m_document(&m_profile),
          m_frame(m_document, m_dialogs) {}

    void SetUp() override {
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        activate(m_frame);
    }

    // Brings a window of this program to the front as the window manager does on a click.
    static void activate(QWidget& window) {
        RunTool("xdotool", {"windowactivate", "--sync", QString::number(window.winId())});
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    CSQLView& input() { return *m_frame.TabView()->GetView(CLintaroView::kInputLabel); }
    CSQLView& output() { return *m_frame.TabView()->GetView(CLintaroView::kOutputLabel); }

    std::unique_ptr<test::Child> m_manager;
    MemoryProfile m_profile;
    test::ScriptedDialogs m_dialogs;
    CLintaroDoc m_document;
    CMainFrame m_frame;
};

// ---- the side bar ----

// The title of this program's top-level window whose title is title, as the window manager lists
// it; none while there is no such window on the screen.
bool Listed(const QString& title) {
    for (const TopLevelWindow& window : ListTopLevelWindows())
        if (window.pid == QCoreApplication::applicationPid() && window.title == title) return true;
    return false;
}

// Floating, the side bar is a window of its own that the desktop calls "Options"; View > Side Bar,
// chosen with the keyboard, takes it off the screen and brings it back.
TEST_F(MainFrameDisplayTest, TheFloatingSideBarIsNamedOptionsAndComesBackFromTheViewMenu) {
    COutlookBar& bar = *m_frame.OutlookBar();
    auto* floatButton = bar.findChild<QToolButton*>("float");
    ASSERT_NE(floatButton, nullptr);
    Click(*floatButton);
    ASSERT_TRUE(WaitFor([&] { return bar.isFloating(); }));
    EXPECT_TRUE(WaitFor([] { return Listed("Options"); }));

    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        activate(m_frame);
        PressKeys("alt+v");
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        PressKeys("b");
        EXPECT_TRUE(WaitFor([&] { return Listed("Options") == shown; }));
        EXPECT_EQ(bar.isVisible(), shown);
    }
}

// ---- the find dialog ----

class FindDisplayTest : public MainFrameDisplayTest {
protected:
    QDialog* findDialog() const {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Find")
                return qobject_cast<QDialog*>(window);
        return nullptr;
    }

    QDialog& openFind() {
        input().setFocus();
        PressKeys("ctrl+f");
        EXPECT_TRUE(WaitFor([this] { return findDialog() && findDialog()->isActiveWindow(); }));
        return *findDialog();
    }

    static QPushButton* button(QDialog& dialog, const QString& text) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == text) return button;
        return nullptr;
    }

    // Where the position's character stands in the editor's text area, in pixels from its left.
    static long XOf(CSQLView& editor, long position) {
        return editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position);
    }
    // Whether the selection stands whole in the editor's text area.
    static bool SelectionInSight(CSQLView& editor) {
        const long start = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        const long left = editor.SendScintilla(QsciScintillaBase::SCI_GETMARGINLEFT);
        long margins = 0;
        for (int margin = 0; margin < 5; ++margin)
            margins += editor.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, margin);
        const long right = editor.viewport()->width();
        return XOf(editor, start) >= left + margins && XOf(editor, end) <= right;
    }
};

// Enter in the dialog finds, also after the dialog was closed with its Close button, which
// then had the focus.
TEST_F(FindDisplayTest, EnterFindsNextEvenAfterTheDialogWasClosedWithClose) {
    input().setText("select a from t;\nselect b from u;\nselect c from v;\n");
    input().setCursorPosition(0, 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QDialog& dialog = openFind();
        QPushButton* findNext = button(dialog, "&Find Next");
        ASSERT_NE(findNext, nullptr);
        EXPECT_TRUE(findNext->isDefault());
        Type("from");
        PressKeys("Return");
        // Each Enter finds the next line's "from".
        int line = -1, index, lineTo, indexTo;
        EXPECT_TRUE(WaitFor([&] {
            input().getSelection(&line, &index, &lineTo, &indexTo);
            return line == round;
        })) << line;
        EXPECT_EQ(input().selectedText(), "from");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(findNext->isDefault());

        QPushButton* close = button(dialog, "Close");
        ASSERT_NE(close, nullptr);
        Click(*close);
        ASSERT_TRUE(WaitFor([&] { return !dialog.isVisible(); }));
        activate(m_frame);
    }
}

// A match far right on a long line, and one back at its start, are each scrolled into sight.
TEST_F(FindDisplayTest, TheMatchIsScrolledIntoSightSideways) {
    QString line = "select ";
    for (int column = 0; column < 300; ++column)
        line += QStringLiteral("column_%1, ").arg(column);
    line += "last_column from dual";
    input().setText(line);
    input().setCursorPosition(0, 0);
    ASSERT_TRUE(SelectionInSight(input()));

    openFind();
    Type("last_column");
    PressKeys("Return");
    ASSERT_TRUE(WaitFor([this] { return input().selectedText() == "last_column"; }));
    EXPECT_GT(input().SendScintilla(QsciScintillaBase::SCI_GETXOFFSET), 0);
    EXPECT_TRUE(SelectionInSight(input()));

    QLineEdit* text = findDialog()->findChild<QLineEdit*>("findText");
    ASSERT_NE(text, nullptr);
    text->selectAll();
    Type("select");
    PressKeys("Return");
    ASSERT_TRUE(WaitFor([this] { return input().selectedText() == "select"; }));
    EXPECT_TRUE(SelectionInSight(input()));
}

// ---- a large input ----

// Counts the paint events a widget gets while the document's request has not finished.
class PaintsWhileBusy : public QObject {
public:
    PaintsWhileBusy(QWidget& widget, CLintaroDoc& document) : m_document(document) {
        widget.installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_document.Runner().Busy()) ++count;
        return false;
    }

private:
    CLintaroDoc& m_document;
};

// Format on more than a megabyte, started from the toolbar with the mouse: the engine works off
// the GUI thread, so the status bar says so with a moving bar and the window goes on painting,
// under a busy cursor; then the output comes to the front and everything is as before.
TEST_F(MainFrameDisplayTest, ALargeInputIsFormattedWhileTheWindowGoesOn) {
    QString sql;
    for (int statement = 0; sql.size() <= 3 * int(CLintaroDoc::kLargeInput); ++statement)
        sql += QStringLiteral("select a, b, c from t where x = %1 and y in (1, 2, 3);\n")
                   .arg(statement);
    input().setText(sql);
    QAction* format = test::MenuAction(m_frame, "Format", "&Format");
    ASSERT_NE(format, nullptr);
    QWidget* button = m_frame.ToolBar()->widgetForAction(format);
    ASSERT_NE(button, nullptr);
    // The bar moves by itself, each step a paint: it shows the window painting.
    PaintsWhileBusy paints(*m_frame.FormatProgress(), m_document);

    Click(*button);
    ASSERT_TRUE(WaitFor([this] { return m_document.Runner().Busy(); }));
    EXPECT_EQ(m_frame.MessagePane()->text(), "Formatting...");
    EXPECT_TRUE(m_frame.FormatProgress()->isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    ASSERT_TRUE(WaitFor([this] { return !m_document.Runner().Busy(); }, 60000));
    EXPECT_GT(paints.count, 0) << "the window did not paint while the engine worked";
    EXPECT_EQ(m_frame.TabView()->currentWidget(), &output());
    EXPECT_TRUE(
        output().text().startsWith("SELECT a\n      ,b\n      ,c\n  FROM t\n WHERE x = 0\n"))
        << output().text().left(200).toStdString();
    EXPECT_TRUE(output().text().contains(
        QStringLiteral(" WHERE x = %1\n").arg(sql.count(QLatin1Char(';')) - 1)));
    EXPECT_EQ(m_frame.MessagePane()->text(), "Ready");
    EXPECT_FALSE(m_frame.FormatProgress()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace lintaro
