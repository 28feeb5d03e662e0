// The main window offscreen: its menus, Format and Capitalise through the menu commands with the
// after-step, opening and saving files, and the status bar.
#include "formatter/MainFrame.h"
#include "FormatterTesting.h"
#include "formatter/EditorPreferenceDialog.h"
#include "formatter/FindReplaceDialog.h"
#include "formatter/GoToLineDialog.h"
#include "formatter/LintaroDoc.h"
#include "formatter/LintaroView.h"
#include "formatter/SQLView.h"
#include "options/Profile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using test::MenuAction;
using test::ScriptedDialogs;
using test::TestFolder;
using namespace std::string_literals;

class MainFrameTest : public testing::Test {
protected:
    MainFrameTest() : m_document(&m_profile), m_frame(m_document, m_dialogs) { m_frame.show(); }

    CLintaroView& tabs() { return *m_frame.TabView(); }
    CSQLView& input() { return *tabs().GetView(CLintaroView::kInputLabel); }
    CSQLView& output() { return *tabs().GetView(CLintaroView::kOutputLabel); }
    QString activeLabel() { return tabs().tabText(tabs().currentIndex()); }

    void trigger(const QString& menu, const QString& item) {
        QAction* action = MenuAction(m_frame, menu, item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
    }
    void format() { trigger("Format", "&Format"); }
    void capitalise() { trigger("Format", "&Capitalise"); }
    void open(const QString& path) {
        m_dialogs.fileToOpen = path;
        trigger("&File", "&Open...");
    }
    void save(const QString& path) {
        m_dialogs.fileToSave = path;
        trigger("&File", "&Save");
    }

    MemoryProfile m_profile;
    ScriptedDialogs m_dialogs;
    CLintaroDoc m_document;
    CMainFrame m_frame;
};

// ---- the menu bar ----

struct MenuItemRow {
    const char* menu;
    const char* text; // as the menu shows it, with its key after a tab
    QList<QKeySequence> keys;
    const char* statusTip;
};

TEST_F(MainFrameTest, MenuBarWithItsTextsKeysAndPrompts) {
    using K = QKeySequence;
    const MenuItemRow rows[] = {
        {"&File", "&Open...\tCtrl+O", {K("Ctrl+O")}, "Open an existing document"},
        {"&File", "&Save\tCtrl+S", {K("Ctrl+S")}, "Save the active document with a new name"},
        {"&File", "E&xit", {}, "Quit the application"},
        {"&Edit", "&Undo\tCtrl+Z", {K("Ctrl+Z")}, "Undo the last action"},
        {"&Edit", "Re&do\tCtrl+Shift+Z", {K("Ctrl+Shift+Z")}, "Redo the previously undone action"},
        {"&Edit",
         "Cu&t\tCtrl+X",
         {K("Ctrl+X"), K("Shift+Del")},
         "Cut the selection and put it on the Clipboard"},
        {"&Edit",
         "&Copy\tCtrl+C",
         {K("Ctrl+C"), K("Ctrl+Ins")},
         "Copy the selection and put it on the Clipboard"},
        {"&Edit", "&Paste\tCtrl+V", {K("Ctrl+V"), K("Shift+Ins")}, "Insert Clipboard contents"},
        {"&Edit", "Select A&ll\tCtrl+A", {K("Ctrl+A")}, "Select the entire document"},
        {"&Edit", "&Find\tCtrl+F", {K("Ctrl+F")}, "Find the specified text"},
        {"&Edit", "R&eplace\tCtrl+H", {K("Ctrl+H")}, "Replace specific text with different text"},
        {"&Edit", "&Go To...\tCtrl+G", {K("Ctrl+G")}, "Moves to a specified location"},
        {"Format", "&Format", {}, "Format SQL code"},
        {"Format", "&Capitalise", {}, "Only Capitalise SQL code"},
        {"&View", "&Status Bar", {}, "Show or hide the status bar"},
        {"&View", "&Editor Preference", {}, "SQL code editor preference"},
        {"&Help", "&Help", {}, "Display instructions about how to use Lintaro"},
        {"&Help",
         "&About Lintaro...",
         {},
         "Display program information, version number and copyright"},
    };
    QStringList menus;
    for (QAction* top : m_frame.menuBar()->actions())
        menus.append(top->text());
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "Format", "&View", "&Help"}));
    for (const MenuItemRow& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString(row.text).section(u'\t', 0, 0);
        QAction* action = MenuAction(m_frame, row.menu, text);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), row.text);
        EXPECT_EQ(action->shortcuts(), row.keys);
        EXPECT_EQ(action->statusTip(), row.statusTip);
    }
    EXPECT_EQ(MenuAction(m_frame, "Format", "&Format")->toolTip(), "Format");
    EXPECT_EQ(MenuAction(m_frame, "Format", "&Capitalise")->toolTip(), "Capitalise");
}

TEST_F(MainFrameTest, KeysWithoutMenuItems) {
    QStringList keys;
    for (QAction* action : m_frame.actions())
        keys.append(action->shortcut().toString());
    EXPECT_TRUE(keys.contains("Ctrl+N"));
    EXPECT_TRUE(keys.contains("F3"));
    EXPECT_TRUE(keys.contains("Shift+F3"));
}

// ---- Format and Capitalise ----

TEST_F(MainFrameTest, FormatFillsTheOutputAndBringsItToTheFront) {
    QTest::keyClicks(&input(), "select a, b from t where x = 1");
    format();
    EXPECT_EQ(output().text(), "SELECT a\n      ,b\n  FROM t\n WHERE x = 1");
    EXPECT_EQ(input().text(), "select a, b from t where x = 1");
    EXPECT_EQ(activeLabel(), CLintaroView::kOutputLabel);
    EXPECT_EQ(tabs().LastOperation(), 0);
    EXPECT_EQ(m_document.Parser().InputText(), u"select a, b from t where x = 1");
}

TEST_F(MainFrameTest, CapitaliseKeepsTheLayoutAndTheAfterStepDropsBlankLines) {
    input().setText("select a,b\n\n  from t -- c");
    capitalise();
    EXPECT_EQ(output().text(), "SELECT a,b\n  FROM t -- c");
    EXPECT_EQ(activeLabel(), CLintaroView::kOutputLabel);
    EXPECT_EQ(tabs().LastOperation(), 1);
    format();
    EXPECT_EQ(tabs().LastOperation(), 0);
}

TEST_F(MainFrameTest, OpenedLineEndsReachTheEngineAsLineFeeds) {
    input().setText("select a -- note\r\nfrom t\r\n");
    format();
    EXPECT_EQ(output().text(), "SELECT a -- note\n  FROM t");
}

// An empty input changes nothing of the tabs, the engine or the mode, but the after-step still
// shows the margin and applies it to whatever the output holds, without its blank lines.
TEST_F(MainFrameTest, FormatWithAnEmptyInputStillRunsTheAfterStep) {
    input().setText("select 1");
    capitalise();
    input().setText("");
    output().setText("  a\n  \n    b");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kInputLabel));
    m_document.Parser().Options().general.m_nLeftMargin = 1;
    QSignalSpy margins(&m_frame, &CMainFrame::leftMarginToShow);

    format();

    EXPECT_EQ(output().text(), " a\n   b");
    EXPECT_EQ(input().text(), "");
    EXPECT_EQ(m_document.Parser().InputText(), u"select 1");
    EXPECT_EQ(tabs().LastOperation(), 1);
    EXPECT_EQ(activeLabel(), CLintaroView::kInputLabel);
    ASSERT_EQ(margins.count(), 1);
    EXPECT_EQ(margins.at(0).at(0).toInt(), 1);
}

TEST_F(MainFrameTest, TheDetectedMarginIsShownAndApplied) {
    m_document.Parser().Options().general.m_bAutoDetectLeftMargin = true;
    QSignalSpy margins(&m_frame, &CMainFrame::leftMarginToShow);
    input().setText("    select a\n      from t");
    format();
    ASSERT_EQ(margins.count(), 1);
    EXPECT_EQ(margins.at(0).at(0).toInt(), 4);
    EXPECT_EQ(output().text(), "    SELECT a\n      FROM t");
}

TEST_F(MainFrameTest, BothEmptyChangesNothing) {
    format();
    EXPECT_EQ(output().text(), "");
    EXPECT_EQ(activeLabel(), CLintaroView::kInputLabel);
}

// ---- files ----

struct OpenRow {
    const char* name;
    std::string bytes;
    const char* input;  // what "SQL Input" shows
    const char* output; // what "SQL Output" shows
};

TEST_F(MainFrameTest, OpenShowsTheFileAndItsFormattedText) {
    const OpenRow rows[] = {
        {"every line end as CR LF", "select a\rfrom b\nwhere c\r\nand d",
         "select a\r\nfrom b\r\nwhere c\r\nand d", "SELECT a\n  FROM b\n WHERE c\n   AND d"},
        {"final line end kept", "select 1 from dual\n", "select 1 from dual\r\n",
         "SELECT 1\n  FROM dual"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFselect '\xC3\xA9' from t", "select '\u00E9' from t",
         "SELECT '\u00E9'\n  FROM t"},
        {"Latin-1 bytes kept", "select 'caf\xE9' from t", "select 'caf\u00E9' from t",
         "SELECT 'caf\u00E9'\n  FROM t"},
        {"UTF-16 with its mark", "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0x\0"s, "select x", "SELECT x"},
    };
    for (const OpenRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        tabs().setCurrentIndex(0);
        open(folder.write("query.sql", row.bytes));
        EXPECT_EQ(input().text(), QString::fromUtf8(row.input));
        EXPECT_EQ(output().text(), QString::fromUtf8(row.output));
        EXPECT_EQ(activeLabel(), CLintaroView::kOutputLabel);
        EXPECT_EQ(m_document.Title(), "query.sql");
        EXPECT_EQ(m_frame.windowTitle(), "Lintaro");
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
    }
    EXPECT_EQ(m_dialogs.filterShown, "SQL Files (*.sql);;All Files (*)");
}

TEST_F(MainFrameTest, AnEmptyFileChangesNeitherTab) {
    TestFolder folder;
    input().setText("select 1");
    output().setText("SELECT 1");
    open(folder.write("empty.sql", ""));
    EXPECT_EQ(input().text(), "select 1");
    EXPECT_EQ(output().text(), "SELECT 1");
    EXPECT_EQ(activeLabel(), CLintaroView::kInputLabel);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(MainFrameTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    TestFolder folder;
    input().setText("select 1");
    for (const QString& path : {folder.path("missing.sql"), folder.root()}) {
        SCOPED_TRACE(path.toStdString());
        m_dialogs.messages.clear();
        open(path);
        EXPECT_EQ(m_dialogs.messages, QStringList{"Failed to open document."});
        EXPECT_EQ(input().text(), "select 1");
        EXPECT_EQ(m_document.Title(), "Untitled");
    }
}

TEST_F(MainFrameTest, CancellingTheOpenDialogDoesNothing) {
    input().setText("select 1");
    open(QString());
    EXPECT_EQ(input().text(), "select 1");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(MainFrameTest, SaveWritesTheOutputTabAsItsBytes) {
    TestFolder folder;
    input().setText("input is never saved");
    output().setText(QString::fromUtf8("SELECT 'caf\xC3\xA9'\n  FROM t"));
    save(folder.path("result.sql"));
    EXPECT_EQ(folder.read("result.sql"), "SELECT 'caf\xC3\xA9'\n  FROM t");
    EXPECT_EQ(m_dialogs.offeredName, "Untitled.sql");
    EXPECT_EQ(m_document.Title(), "result.sql");
    EXPECT_EQ(m_frame.windowTitle(), "Lintaro");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(MainFrameTest, SaveAlwaysAsksOfferingTheLastName) {
    TestFolder folder;
    output().setText("SELECT 1");
    save(folder.path("first.sql"));
    output().setText("SELECT 2");
    save(folder.path("second.sql"));
    EXPECT_EQ(m_dialogs.offeredName, folder.path("first.sql"));
    EXPECT_EQ(folder.read("first.sql"), "SELECT 1");
    EXPECT_EQ(folder.read("second.sql"), "SELECT 2");
}

TEST_F(MainFrameTest, SaveWithAnEmptyOutputWritesAnEmptyFile) {
    TestFolder folder;
    folder.write("old.sql", "old content");
    save(folder.path("old.sql"));
    EXPECT_EQ(folder.read("old.sql"), "");
}

TEST_F(MainFrameTest, AFileThatCannotBeCreatedIsReportedByNameAndTheNameIsNotTaken) {
    TestFolder folder;
    output().setText("SELECT 1");
    const QString path = folder.path("no-such-folder/result.sql");
    save(path);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_TRUE(m_dialogs.messages[0].contains(path)) << m_dialogs.messages[0].toStdString();
    EXPECT_EQ(m_document.Title(), "Untitled");
    EXPECT_EQ(folder.read("no-such-folder/result.sql"), "<missing>");
}

TEST_F(MainFrameTest, CancellingTheSaveDialogWritesNothing) {
    output().setText("SELECT 1");
    save(QString());
    EXPECT_EQ(m_document.Title(), "Untitled");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(MainFrameTest, NewEmptiesBothTabsAsAnUndoableEdit) {
    TestFolder folder;
    open(folder.write("query.sql", "select 1"));
    QAction* newDocument = nullptr;
    for (QAction* action : m_frame.actions())
        if (action->shortcut() == QKeySequence("Ctrl+N")) newDocument = action;
    ASSERT_NE(newDocument, nullptr);
    newDocument->trigger();
    EXPECT_EQ(input().text(), "");
    EXPECT_EQ(output().text(), "");
    EXPECT_EQ(m_document.Title(), "Untitled");
    input().undo();
    EXPECT_EQ(input().text(), "select 1");
}

// Closing never asks anything, also with unsaved output.
TEST_F(MainFrameTest, ClosingNeverAsks) {
    input().setText("select 1");
    format();
    EXPECT_TRUE(m_frame.close());
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// ---- editing goes to the tab in front ----

TEST_F(MainFrameTest, EditCommandsWorkOnTheTabInFront) {
    input().setText("select a from t");
    format();
    trigger("&Edit", "Select A&ll");
    trigger("&Edit", "&Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "SELECT a\n  FROM t");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kInputLabel));
    input().setCursorPosition(0, 0);
    trigger("&Edit", "&Paste");
    EXPECT_EQ(input().text(), "SELECT a\n  FROM tselect a from t");
    trigger("&Edit", "&Undo");
    EXPECT_EQ(input().text(), "select a from t");
    EXPECT_EQ(output().text(), "SELECT a\n  FROM t");
}

TEST_F(MainFrameTest, CutAndCopyNeedASelection) {
    input().setText("select 1");
    EXPECT_FALSE(MenuAction(m_frame, "&Edit", "Cu&t")->isEnabled());
    EXPECT_FALSE(MenuAction(m_frame, "&Edit", "&Copy")->isEnabled());
    input().selectAll();
    EXPECT_TRUE(MenuAction(m_frame, "&Edit", "Cu&t")->isEnabled());
    EXPECT_TRUE(MenuAction(m_frame, "&Edit", "&Copy")->isEnabled());
}

TEST_F(MainFrameTest, GoToWorksOnTheTabInFront) {
    input().setText("a\nb\nc");
    output().setText("x\ny\nz");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kOutputLabel));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<GoToLineDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetLine(3);
        dialog->accept();
    });
    trigger("&Edit", "&Go To...");
    int line, index;
    output().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    input().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
}

TEST_F(MainFrameTest, FindAndReplaceShowTheirDialog) {
    trigger("&Edit", "&Find");
    auto* dialog = m_frame.findChild<FindReplaceDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Find");
    trigger("&Edit", "R&eplace");
    EXPECT_EQ(dialog->windowTitle(), "Replace");
}

TEST_F(MainFrameTest, FindNextKeysSearchInTheTabInFront) {
    input().setText("select x, y, x from t");
    input().setCursorPosition(0, 7);
    for (QAction* action : m_frame.actions())
        if (action->shortcut() == QKeySequence(Qt::Key_F3)) action->trigger();
    int lineFrom, from, lineTo, to;
    input().getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 13);
}

TEST_F(MainFrameTest, EditorPreferenceShowsItsDialog) {
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<EditorPreferenceDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    trigger("&View", "&Editor Preference");
    EXPECT_TRUE(shown);
}

// ---- status bar ----

TEST_F(MainFrameTest, StatusBarShowsTheCaretsLineAndColumn) {
    QLabel* pane = m_frame.RowColumnPane();
    // The editor reports its caret when it next draws itself.
    auto paneAfterMove = [pane](CSQLView& editor, int line, int index) {
        editor.setCursorPosition(line, index);
        const QString before = pane->text();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pane->text() != before; }, 2000));
        return pane->text();
    };
    input().setText("\tab\ncd");
    EXPECT_EQ(paneAfterMove(input(), 0, 1), "Ln 1, Col 5"); // a tab is as wide as four columns
    EXPECT_EQ(paneAfterMove(input(), 1, 2), "Ln 2, Col 3");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kOutputLabel));
    output().setText("x\ny\nz");
    EXPECT_EQ(paneAfterMove(output(), 2, 1), "Ln 3, Col 2");
}

TEST_F(MainFrameTest, StatusBarCanBeHidden) {
    trigger("&View", "&Status Bar");
    EXPECT_FALSE(m_frame.statusBar()->isVisible());
    trigger("&View", "&Status Bar");
    EXPECT_TRUE(m_frame.statusBar()->isVisible());
}

// ---- the engine's options ----

TEST(DocumentOptionsTest, StoredAtStartAndSavedAtTheEnd) {
    MemoryProfile profile;
    profile.writeString("Options/CGeneral", "m_sStr", "Str");
    profile.writeString("Options/CGeneral", "m_nLeftMargin", "3");
    {
        CLintaroDoc document(&profile);
        EXPECT_EQ(document.Parser().Options().general.m_nLeftMargin, 3);
        document.Parser().Options().general.m_nLeftMargin = 7;
    }
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_nLeftMargin"), "7");
}

} // namespace
} // namespace lintaro
