// The main window offscreen: its menus and toolbar, Format and Capitalise through the menu
// commands with the after-step, the left-margin field, opening and saving files, the status bar,
// the application look, and the window's layout from one start to the next.
#include "formatter/MainFrame.h"
#include "FormatterTesting.h"
#include "document/ApplicationSettings.h"
#include "document/EditorPreferenceDialog.h"
#include "document/FindReplaceDialog.h"
#include "document/GoToLineDialog.h"
#include "document/LintaroDoc.h"
#include "document/LintaroView.h"
#include "document/SQLView.h"
#include "formatter/AboutDlg.h"
#include "formatter/ApplicationLook.h"
#include "formatter/Label.h"
#include "formatter/LeftMarginEditBtn.h"
#include "formatter/OutlookBar.h"
#include "options/Profile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

using test::MenuAction;
using test::ScriptedDialogs;
using test::TestFolder;
using namespace std::string_literals;

// Each window starts as on a first start: the layout another test left behind is forgotten.
bool ForgetWorkspace() {
    // Removing the whole "Workspace" key forgets the saved layout and the application look
    // together. That is why the look test calls this before writing "Workspace/ApplicationLook"
    // for each row.
    ApplicationSettings().remove("Workspace");
    return true;
}

// Each test gets a new document, over a profile held in memory, and a frame built on it. Dialogs
// are answered by the scripted fields in m_dialogs rather than by a user.
class MainFrameTest : public testing::Test {
protected:
    // The frame is shown at once because isVisible() on the status bar, the toolbar or the side
    // bar can only become true once their top-level window is shown.
    MainFrameTest() : m_document(&m_profile), m_frame(m_document, m_dialogs) { m_frame.show(); }

    CLintaroView& tabs() { return *m_frame.TabView(); }
    CSQLView& input() { return *tabs().GetView(CLintaroView::kInputLabel); }
    CSQLView& output() { return *tabs().GetView(CLintaroView::kOutputLabel); }
    // The text of the tab in front, to compare with kInputLabel or kOutputLabel.
    QString activeLabel() { return tabs().tabText(tabs().currentIndex()); }

    // Looks an item up by its menu title and item text, ampersands included, and fires it
    // synchronously. A failed ASSERT here only leaves this helper: the calling test goes on with
    // the failure recorded.
    void trigger(const QString& menu, const QString& item) {
        QAction* action = MenuAction(m_frame, menu, item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
    }
    void format() { trigger("Format", "&Format"); }
    void capitalise() { trigger("Format", "&Capitalise"); }
    // The scripted dialog answers with the path set first. An empty QString plays a cancelled
    // dialog, as the cancelling tests use it.
    void open(const QString& path) {
        m_dialogs.fileToOpen = path;
        trigger("&File", "&Open...");
    }
    // Save always goes through the dialog, so the path given here is the name the scripted dialog
    // returns.
    void save(const QString& path) {
        m_dialogs.fileToSave = path;
        trigger("&File", "&Save");
    }

    // Members are built in declaration order, so this runs before m_frame exists. The frame is
    // therefore built with no stored layout, as on a first start.
    const bool m_firstStart = ForgetWorkspace();
    // DocumentOptionsTest shows the document reading its engine options from this profile when it
    // is built and writing them back when it is destroyed.
    MemoryProfile m_profile;
    ScriptedDialogs m_dialogs;
    // m_document is declared before m_frame, so it is built before the frame that takes it and
    // destroyed after it.
    CLintaroDoc m_document;
    CMainFrame m_frame;
};

// ---- the menu bar ----

struct MenuItemRow {
    const char* menu;
    const char* text; // as the menu shows it, with its key after a tab
    // Every shortcut of the item, in order. The first one is the key the text shows after its tab.
    // An empty list requires that the item has no key at all.
    QList<QKeySequence> keys;
    const char* statusTip;
};

TEST_F(MainFrameTest, MenuBarWithItsTextsKeysAndPrompts) {
    using K = QKeySequence;
    // Only the order of the top-level menus is checked, below. Each row is looked up on its own by
    // menu and text, so the order of rows inside a menu proves nothing.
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
        {"&View", "&Toolbar", {}, "Show or hide the toolbar"},
        {"&View", "&Status Bar", {}, "Show or hide the status bar"},
        {"&View", "Side &Bar", {}, "Show or hide the side bar"},
        {"&View", "Customize...", {}, "Customize the toolbars"},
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
        // The lookup key is the text before the tab, e.g. "&Open...\tCtrl+O" gives "&Open...".
        // action->text() must still hold the whole string, key included.
        const QString text = QString(row.text).section(u'\t', 0, 0);
        QAction* action = MenuAction(m_frame, row.menu, text);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), row.text);
        // The lists are compared whole and in order. Cut must have Ctrl+X and then Shift+Del, not
        // only one of them.
        EXPECT_EQ(action->shortcuts(), row.keys);
        EXPECT_EQ(action->statusTip(), row.statusTip);
    }
    // The Format items carry plain tooltips without ampersands; the toolbar tests find and check
    // their buttons by these tooltips.
    EXPECT_EQ(MenuAction(m_frame, "Format", "&Format")->toolTip(), "Format");
    EXPECT_EQ(MenuAction(m_frame, "Format", "&Capitalise")->toolTip(), "Capitalise");
}

TEST_F(MainFrameTest, KeysWithoutMenuItems) {
    QStringList keys;
    // m_frame.actions() lists only actions added to the frame widget itself, not the menu items.
    // shortcut() gives just the first key of each action.
    for (QAction* action : m_frame.actions())
        keys.append(action->shortcut().toString());
    EXPECT_TRUE(keys.contains("Ctrl+N"));
    EXPECT_TRUE(keys.contains("F3"));
    EXPECT_TRUE(keys.contains("Shift+F3"));
}

// ---- Format and Capitalise ----

TEST_F(MainFrameTest, FormatFillsTheOutputAndBringsItToTheFront) {
    // keyClicks types into the editor as a user would, so the test goes through the editor's own
    // input handling rather than setText.
    QTest::keyClicks(&input(), "select a, b from t where x = 1");
    format();
    // Keywords are right-aligned against SELECT. FROM has four letters to SELECT's six, so it gets
    // two spaces; WHERE gets one. Each further column starts a line with a comma, six spaces in.
    EXPECT_EQ(output().text(), "SELECT a\n      ,b\n  FROM t\n WHERE x = 1");
    EXPECT_EQ(input().text(), "select a, b from t where x = 1");
    EXPECT_EQ(activeLabel(), CLintaroView::kOutputLabel);
    EXPECT_EQ(m_document.LastMode(), FormatMode::Format);
    // The engine keeps a copy of the exact text it was fed, compared here as a UTF-16 literal.
    EXPECT_EQ(m_document.Parser().InputText(), u"select a, b from t where x = 1");
}

TEST_F(MainFrameTest, CapitaliseKeepsTheLayoutAndTheAfterStepDropsBlankLines) {
    // A run of two blank lines between the clauses is the layout that the after-step is checked
    // on.
    input().setText("select a,b\n\n\n  from t -- c");
    capitalise();
    // With the default options, a run of blank lines shrinks to one blank line; the spacing within
    // a line ("a,b") is left as typed.
    EXPECT_EQ(output().text(), "SELECT a,b\n\n  FROM t -- c"); // one of a run kept
    // The option is changed directly rather than through any dialog. It takes effect on the next
    // run.
    m_document.Parser().Options().general.m_bKeepBlankLines = false;
    capitalise();
    EXPECT_EQ(output().text(), "SELECT a,b\n  FROM t -- c");
    EXPECT_EQ(activeLabel(), CLintaroView::kOutputLabel);
    EXPECT_EQ(m_document.LastMode(), FormatMode::Capitalise);
    // LastMode records whichever command ran last, so running Format switches it back.
    format();
    EXPECT_EQ(m_document.LastMode(), FormatMode::Format);
}

TEST_F(MainFrameTest, OpenedLineEndsReachTheEngineAsLineFeeds) {
    // Input lines ending in CR LF must not leave a CR inside the comment or at the end of a line.
    // The output has only line feeds and no final line end.
    input().setText("select a -- note\r\nfrom t\r\n");
    format();
    EXPECT_EQ(output().text(), "SELECT a -- note\n  FROM t");
}

// An empty input changes nothing of the tabs, the engine or the mode, but the after-step still
// shows the margin and applies it to whatever the output holds, without its blank lines.
TEST_F(MainFrameTest, FormatWithAnEmptyInputStillRunsTheAfterStep) {
    // The capitalise run first leaves the engine holding "select 1" and the mode at Capitalise.
    // The checks below then show that the empty input touched neither of them.
    input().setText("select 1");
    capitalise();
    input().setText("");
    // Both lines start two spaces in, and y is two spaces deeper than x. The middle line holds
    // only spaces.
    output().setText("  x\n  \n    y");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kInputLabel));
    m_document.Parser().Options().general.m_nLeftMargin = 1;
    m_document.Parser().Options().general.m_bKeepBlankLines = false;
    // The spy records each emission of leftMarginToShow with its argument, so both the count and
    // the margin can be checked.
    QSignalSpy margins(&m_frame, &CMainFrame::leftMarginToShow);

    format();

    // Margin 1 replaces the shared indent of two: "  x" becomes " x" and "    y" becomes "   y",
    // keeping y two deeper. The line of spaces counts as blank and goes.
    EXPECT_EQ(output().text(), " x\n   y");
    EXPECT_EQ(input().text(), "");
    EXPECT_EQ(m_document.Parser().InputText(), u"select 1");
    EXPECT_EQ(m_document.LastMode(), FormatMode::Capitalise);
    EXPECT_EQ(activeLabel(), CLintaroView::kInputLabel);
    // There is exactly one emission, even though the engine itself did not run.
    ASSERT_EQ(margins.count(), 1);
    EXPECT_EQ(margins.at(0).at(0).toInt(), 1);
}

// When auto-detect is on, the margin comes from the input's indentation rather than from the
// stored option.
TEST_F(MainFrameTest, TheDetectedMarginIsShownAndApplied) {
    m_document.Parser().Options().general.m_bAutoDetectLeftMargin = true;
    QSignalSpy margins(&m_frame, &CMainFrame::leftMarginToShow);
    // Both lines are indented; the shallower one has four spaces, which is the margin expected
    // below.
    input().setText("    select a\n      from t");
    format();
    ASSERT_EQ(margins.count(), 1);
    EXPECT_EQ(margins.at(0).at(0).toInt(), 4);
    // The detected 4 is added to the engine's layout: "  FROM" gains four spaces, making six.
    EXPECT_EQ(output().text(), "    SELECT a\n      FROM t");
}

// With nothing in either tab, Format changes nothing, and the input tab stays in front.
TEST_F(MainFrameTest, BothEmptyChangesNothing) {
    format();
    EXPECT_EQ(output().text(), "");
    EXPECT_EQ(activeLabel(), CLintaroView::kInputLabel);
}

// ---- files ----

struct OpenRow {
    const char* name;
    // This is a std::string so that the UTF-16 rows, written with the s suffix, keep their zero
    // bytes. A plain char pointer would end at the first zero.
    std::string bytes;
    const char* input;  // what "SQL Input" shows
    const char* output; // what "SQL Output" shows
};

TEST_F(MainFrameTest, OpenShowsTheFileAndItsFormattedText) {
    // The row names give each file's form. The input view always shows CR LF line ends, and the
    // byte-order mark is not shown as text. The output has line feeds and no final line end.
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
        // The tab in front is reset before each row, so no row inherits the previous row's state.
        tabs().setCurrentIndex(0);
        // write() returns the path of the file it made, and that path is what the scripted open
        // dialog answers with.
        open(folder.write("query.sql", row.bytes));
        EXPECT_EQ(input().text(), QString::fromUtf8(row.input));
        EXPECT_EQ(output().text(), QString::fromUtf8(row.output));
        EXPECT_EQ(activeLabel(), CLintaroView::kOutputLabel);
        EXPECT_EQ(m_document.Title(), "query.sql");
        // The document title is the bare file name; the window title adds " - Lintaro" to it.
        EXPECT_EQ(m_frame.windowTitle(), "query.sql - Lintaro");
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
    }
    // The dialog records the filter it was given: SQL files first, then all files.
    EXPECT_EQ(m_dialogs.filterShown, "SQL Files (*.sql);;All Files (*)");
}

TEST_F(MainFrameTest, AnEmptyFileChangesNeitherTab) {
    TestFolder folder;
    input().setText("select 1");
    output().setText("SELECT 1");
    // An empty file brings no text to load. Both tabs keep their text, the input stays in front
    // and nothing is reported.
    open(folder.write("empty.sql", ""));
    EXPECT_EQ(input().text(), "select 1");
    EXPECT_EQ(output().text(), "SELECT 1");
    EXPECT_EQ(activeLabel(), CLintaroView::kInputLabel);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(MainFrameTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    TestFolder folder;
    input().setText("select 1");
    // A missing file and a folder each fail with the same single message.
    for (const QString& path : {folder.path("missing.sql"), folder.root()}) {
        SCOPED_TRACE(path.toStdString());
        // The messages are cleared for each path, so each path must report exactly one message.
        m_dialogs.messages.clear();
        open(path);
        EXPECT_EQ(m_dialogs.messages, QStringList{"Failed to open document."});
        EXPECT_EQ(input().text(), "select 1");
        // A failed open does not take the name: the title stays "Untitled".
        EXPECT_EQ(m_document.Title(), "Untitled");
    }
}

TEST_F(MainFrameTest, CancellingTheOpenDialogDoesNothing) {
    input().setText("select 1");
    open(QString());
    EXPECT_EQ(input().text(), "select 1");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// A new document is saved as UTF-8 without a byte-order mark, with line feeds, and its last line
// ended too.
TEST_F(MainFrameTest, SaveWritesTheOutputTabAsUtf8WithLineFeeds) {
    TestFolder folder;
    EXPECT_EQ(m_frame.windowTitle(), "Lintaro");
    input().setText("input is never saved");
    // The output holds é as a character; the save below must write it as its two UTF-8 bytes.
    output().setText(QString::fromUtf8("SELECT 'caf\xC3\xA9'\n  FROM t"));
    save(folder.path("result.sql"));
    // The input's text never appears in the file. A final line feed is added even though the
    // output had none.
    EXPECT_EQ(folder.read("result.sql"), "SELECT 'caf\xC3\xA9'\n  FROM t\n");
    // With no file yet, the dialog is offered the title with ".sql" added.
    EXPECT_EQ(m_dialogs.offeredName, "Untitled.sql");
    EXPECT_EQ(m_document.Title(), "result.sql");
    EXPECT_EQ(m_frame.windowTitle(), "result.sql - Lintaro");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

struct SaveRow {
    const char* name;
    std::string opened; // the file that was opened
    std::string saved;  // the formatted text as saved
};

// The output is saved in the form of the file that was opened: its encoding, its byte-order mark
// and its line ends, over that file or beside it.
TEST_F(MainFrameTest, SaveKeepsTheFormOfTheOpenedFile) {
    // Each row is saved twice: over the opened file and beside it. Both saves must keep its
    // encoding, its byte-order mark if any, and its line ends, and end the last line. The Latin-1
    // rows keep é as one byte.
    const SaveRow rows[] = {
        {"UTF-8 without a mark", "select a, b from t\n", "SELECT a\n      ,b\n  FROM t\n"},
        {"Latin-1", "select 'caf\xE9' from t", "SELECT 'caf\xE9'\n  FROM t\n"},
        {"UTF-16 LE with its mark",
         "\xFF\xFEs\0e\0l\0e\0c\0t\0 \0'\0\xAC '\0 \0f\0r\0o\0m\0 \0t\0"s,
         "\xFF\xFES\0E\0L\0E\0C\0T\0 \0'\0\xAC '\0\n\0 \0 \0F\0R\0O\0M\0 \0t\0\n\0"s},
        {"UTF-16 BE with its mark, CR LF",
         "\xFE\xFF\0s\0e\0l\0e\0c\0t\0 \0"
         "1\0\r\0\n\0f\0r\0o\0m\0 \0d\0u\0a\0l\0\r\0\n"s,
         "\xFE\xFF\0S\0E\0L\0E\0C\0T\0 \0"
         "1\0\r\0\n\0 \0 \0F\0R\0O\0M\0 \0d\0u\0a\0l\0\r\0\n"s},
        {"UTF-8 with its mark", "\xEF\xBB\xBFselect '\xC3\xA9' from t",
         "\xEF\xBB\xBFSELECT '\xC3\xA9'\n  FROM t\n"},
        {"CR LF", "select a\r\nfrom t\r\nwhere x = 1\r\n",
         "SELECT a\r\n  FROM t\r\n WHERE x = 1\r\n"},
        {"CR LF and Latin-1", "-- caf\xE9\r\nselect 1 from dual\r\n",
         "-- caf\xE9\r\nSELECT 1\r\n  FROM dual\r\n"},
    };
    for (const SaveRow& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder folder;
        open(folder.write("query.sql", row.opened));
        // Saving over the file it was read from must leave the remembered form unchanged for the
        // next save.
        save(folder.path("query.sql"));
        EXPECT_EQ(folder.read("query.sql"), row.saved);
        // The file written beside the first must get the same bytes, so the form belongs to the
        // document and not to the path.
        save(folder.path("beside.sql"));
        EXPECT_EQ(folder.read("beside.sql"), row.saved);
        EXPECT_EQ(m_frame.windowTitle(), "beside.sql - Lintaro");
        // The messages are joined with "|" so that any unexpected message shows in the failure.
        EXPECT_TRUE(m_dialogs.messages.isEmpty()) << m_dialogs.messages.join("|").toStdString();
    }
}

// New forgets the opened file's form: the next save is UTF-8 with line feeds again.
TEST_F(MainFrameTest, NewSavesAsUtf8WithLineFeedsAgain) {
    TestFolder folder;
    // The opened file is UTF-16 with CR LF line ends, so a correct next save cannot match it by
    // accident.
    open(folder.write("query.sql", "\xFF\xFEx\0\r\0\n\0"s));
    QAction* newDocument = nullptr;
    // New has no menu item, so it is found among the frame's own actions by its key. If several
    // matched, the last one would win.
    for (QAction* action : m_frame.actions())
        if (action->shortcut() == QKeySequence("Ctrl+N")) newDocument = action;
    ASSERT_NE(newDocument, nullptr);
    newDocument->trigger();
    EXPECT_EQ(m_frame.windowTitle(), "Lintaro");
    input().setText("select 1 from dual");
    format();
    save(folder.path("new.sql"));
    // After New, the save is plain UTF-8 with line feeds, no longer the UTF-16 of the opened file.
    EXPECT_EQ(folder.read("new.sql"), "SELECT 1\n  FROM dual\n");
}

// Text that the opened file's Latin-1 cannot hold is saved whole, as UTF-8, and the user is told.
TEST_F(MainFrameTest, TextThatLatin1CannotHoldIsSavedAsUtf8) {
    TestFolder folder;
    // The file is Latin-1 with CR LF line ends. The output set below holds a character outside
    // Latin-1.
    open(folder.write("query.sql", "select 'caf\xE9' from t\r\n"));
    output().setText(QString::fromUtf8("SELECT '\xE2\x82\xAC'\n  FROM t"));
    save(folder.path("query.sql"));
    // Only the encoding gives way. The CR LF line ends of the opened file are kept, and the last
    // line is ended too.
    EXPECT_EQ(folder.read("query.sql"), "SELECT '\xE2\x82\xAC'\r\n  FROM t\r\n");
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0],
              "The file \"" + folder.path("query.sql") +
                  "\" was saved as UTF-8: Latin-1 cannot hold every character of the text.");
    // The remembered form becomes the UTF-8 one given here, so later saves do not try Latin-1
    // again.
    EXPECT_EQ(m_document.FileFormat(), (TextFileFormat{TextEncoding::Utf8, false, true}));
}

TEST_F(MainFrameTest, SaveAlwaysAsksOfferingTheLastName) {
    TestFolder folder;
    output().setText("SELECT 1");
    save(folder.path("first.sql"));
    output().setText("SELECT 2");
    save(folder.path("second.sql"));
    // The second save's dialog was offered the full path of the first save, not just a bare name.
    EXPECT_EQ(m_dialogs.offeredName, folder.path("first.sql"));
    EXPECT_EQ(folder.read("first.sql"), "SELECT 1\n");
    EXPECT_EQ(folder.read("second.sql"), "SELECT 2\n");
}

TEST_F(MainFrameTest, SaveWithAnEmptyOutputWritesAnEmptyFile) {
    TestFolder folder;
    folder.write("old.sql", "old content");
    // An empty output overwrites the old content with nothing. No line end is added to empty text.
    save(folder.path("old.sql"));
    EXPECT_EQ(folder.read("old.sql"), "");
}

TEST_F(MainFrameTest, AFileThatCannotBeCreatedIsReportedByNameAndTheNameIsNotTaken) {
    TestFolder folder;
    output().setText("SELECT 1");
    const QString path = folder.path("no-such-folder/result.sql");
    // The folder in the path does not exist, so the file cannot be created.
    save(path);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_TRUE(m_dialogs.messages[0].contains(path)) << m_dialogs.messages[0].toStdString();
    EXPECT_EQ(m_document.Title(), "Untitled");
    EXPECT_EQ(m_frame.windowTitle(), "Lintaro");
    // Here read() yields "<missing>", which shows that no file was created.
    EXPECT_EQ(folder.read("no-such-folder/result.sql"), "<missing>");
}

TEST_F(MainFrameTest, CancellingTheSaveDialogWritesNothing) {
    output().setText("SELECT 1");
    // The dialog answers with an empty path, so nothing is written and the name stays "Untitled".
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
    // New empties both editors as an edit, so each editor's undo can bring its text back.
    newDocument->trigger();
    EXPECT_EQ(input().text(), "");
    EXPECT_EQ(output().text(), "");
    EXPECT_EQ(m_document.Title(), "Untitled");
    // One undo restores the opened text, so New did not clear the input's undo history.
    input().undo();
    EXPECT_EQ(input().text(), "select 1");
}

// Closing never asks anything, also with unsaved output.
TEST_F(MainFrameTest, ClosingNeverAsks) {
    input().setText("select 1");
    format();
    // close() returns true, so the window accepted closing without asking through the dialogs.
    EXPECT_TRUE(m_frame.close());
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// ---- editing goes to the tab in front ----

TEST_F(MainFrameTest, EditCommandsWorkOnTheTabInFront) {
    input().setText("select a from t");
    format();
    // Format brought the output to the front, so Select All and Copy act on the output, not the
    // input.
    trigger("&Edit", "Select A&ll");
    trigger("&Edit", "&Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "SELECT a\n  FROM t");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kInputLabel));
    input().setCursorPosition(0, 0);
    // Pasting at the input's start puts the copied output before the input's own text, with no
    // line end between them.
    trigger("&Edit", "&Paste");
    EXPECT_EQ(input().text(), "SELECT a\n  FROM tselect a from t");
    // Undo reaches only the input, the tab in front; the output keeps its text.
    trigger("&Edit", "&Undo");
    EXPECT_EQ(input().text(), "select a from t");
    EXPECT_EQ(output().text(), "SELECT a\n  FROM t");
}

TEST_F(MainFrameTest, CutAndCopyNeedASelection) {
    input().setText("select 1");
    // The input has text but no selection, so both items start disabled. They follow the selection
    // as soon as it changes.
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
    // A zero timer fires inside the event loop that the modal dialog runs, so the dialog is
    // already up when the lambda looks for it. An ASSERT here leaves only the lambda.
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
    // The input, which is not in front, keeps its caret on its first line.
    EXPECT_EQ(line, 0);
}

TEST_F(MainFrameTest, FindAndReplaceShowTheirDialog) {
    trigger("&Edit", "&Find");
    // Find and Replace share one dialog object; Replace only changes its title.
    auto* dialog = m_frame.findChild<FindReplaceDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Find");
    trigger("&Edit", "R&eplace");
    EXPECT_EQ(dialog->windowTitle(), "Replace");
}

TEST_F(MainFrameTest, FindNextKeysSearchInTheTabInFront) {
    input().setText("select x, y, x from t");
    // Index 7 is the first x: "select " fills 0 to 6.
    input().setCursorPosition(0, 7);
    // Every action whose first key is F3 is fired; F3 has no menu item.
    for (QAction* action : m_frame.actions())
        if (action->shortcut() == QKeySequence(Qt::Key_F3)) action->trigger();
    int lineFrom, from, lineTo, to;
    input().getSelection(&lineFrom, &from, &lineTo, &to);
    // The selection starts at the next x: ", " takes 8 and 9, y is 10, ", " takes 11 and 12, so
    // the second x is at 13.
    EXPECT_EQ(from, 13);
}

TEST_F(MainFrameTest, EditorPreferenceShowsItsDialog) {
    bool shown = false;
    // The lambda runs while the modal dialog is open. Rejecting it lets trigger() return; shown is
    // captured by reference to carry the result out.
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
    // The caret stands after the leading tab: the tab fills four columns, so the caret is in
    // column 5, counting from 1.
    EXPECT_EQ(paneAfterMove(input(), 0, 1), "Ln 1, Col 5"); // a tab is as wide as four columns
    EXPECT_EQ(paneAfterMove(input(), 1, 2), "Ln 2, Col 3");
    tabs().setCurrentIndex(tabs().GetTabIndex(CLintaroView::kOutputLabel));
    output().setText("x\ny\nz");
    // The pane follows whichever editor is in front, here the output, with the caret on the third
    // line.
    EXPECT_EQ(paneAfterMove(output(), 2, 1), "Ln 3, Col 2");
}

TEST_F(MainFrameTest, StatusBarCanBeHidden) {
    trigger("&View", "&Status Bar");
    EXPECT_FALSE(m_frame.statusBar()->isVisible());
    trigger("&View", "&Status Bar");
    EXPECT_TRUE(m_frame.statusBar()->isVisible());
}

TEST_F(MainFrameTest, TheStatusBarPanesInOrder) {
    QStringList names;
    // Panes come in the order they were created. Panes hidden within the frame are skipped, and a
    // pane is named by its object name or, if it has none, by its text.
    for (QLabel* pane : m_frame.statusBar()->findChildren<QLabel*>()) {
        if (!pane->isVisibleTo(&m_frame)) continue;
        names.append(pane->objectName().isEmpty() ? pane->text() : pane->objectName());
    }
    EXPECT_EQ(names, QStringList({"message", "rowColumn", "capsLock", "numLock", "scrollLock"}));
    EXPECT_EQ(m_frame.MessagePane()->text(), "Ready");
    // No keyboard offscreen: the lock panes stay blank.
    for (const char* lock : {"capsLock", "numLock", "scrollLock"})
        EXPECT_EQ(m_frame.statusBar()->findChild<QLabel*>(lock)->text(), "");
    // Before any editor has reported its caret, the pane shows zeros, unlike the 1-based numbers
    // reported later.
    EXPECT_EQ(m_frame.RowColumnPane()->text(), "Ln 0, Col 0");
}

// ---- the toolbar ----

TEST_F(MainFrameTest, ToolbarButtonsInOrder) {
    QStringList buttons;
    // Separators become "|". Embedded widgets are named by their object name, except the margin
    // field; other buttons are named by their tooltip.
    for (QAction* action : m_frame.ToolBar()->actions()) {
        if (action->isSeparator())
            buttons.append("|");
        else if (auto* widget = qobject_cast<QWidgetAction*>(action))
            buttons.append(m_frame.ToolBar()->widgetForAction(widget) == m_frame.LeftMarginField()
                               ? "[left margin]"
                               : "[" + m_frame.ToolBar()->widgetForAction(widget)->objectName() +
                                     "]");
        else
            buttons.append(action->toolTip());
    }
    // The save button's tooltip is "Save As", while its menu item is "&Save".
    EXPECT_EQ(buttons, QStringList({"Open",
                                    "Save As",
                                    "|",
                                    "Cut",
                                    "Copy",
                                    "Paste",
                                    "|",
                                    "Undo",
                                    "Redo",
                                    "|",
                                    "Find",
                                    "Replace",
                                    "Go To",
                                    "|",
                                    "Editor preference",
                                    "|",
                                    "Left margin down",
                                    "[left margin]",
                                    "Left margin up",
                                    "|",
                                    "Format",
                                    "Capitalise",
                                    "|",
                                    "About",
                                    "[customizeButton]"}));
    EXPECT_EQ(m_frame.ToolBar()->windowTitle(), "Standard");
}

TEST_F(MainFrameTest, ToolbarButtonsAreTheMenuCommandsWithIconsAndFormatShowsText) {
    const std::pair<const char*, const char*> shared[] = {
        {"&File", "&Open..."},           {"&Edit", "&Find"},
        {"Format", "&Format"},           {"Format", "&Capitalise"},
        {"&View", "&Editor Preference"}, {"&Help", "&About Lintaro..."}};
    const QList<QAction*> onToolbar = m_frame.ToolBar()->actions();
    // contains() compares pointers, so each menu item must be the very action on the toolbar, not
    // a copy of it.
    for (const auto& [menu, item] : shared) {
        SCOPED_TRACE(item);
        QAction* action = MenuAction(m_frame, menu, item);
        EXPECT_TRUE(onToolbar.contains(action));
    }
    for (QAction* action : onToolbar) {
        if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
        SCOPED_TRACE(action->toolTip().toStdString());
        EXPECT_FALSE(action->icon().isNull());
        auto* button = qobject_cast<QToolButton*>(m_frame.ToolBar()->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        // Only Format and Capitalise show text beside their icons; every other button shows its
        // icon only.
        const bool withText = action->toolTip() == "Format" || action->toolTip() == "Capitalise";
        EXPECT_EQ(button->toolButtonStyle(),
                  withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    // The short button text is the plain name, without the ampersand of the menu text.
    EXPECT_EQ(MenuAction(m_frame, "Format", "&Format")->iconText(), "Format");
    EXPECT_EQ(MenuAction(m_frame, "Format", "&Capitalise")->iconText(), "Capitalise");
}

TEST_F(MainFrameTest, TheToolbarIsShownAndHiddenFromTheViewMenu) {
    QToolBar* toolBar = m_frame.ToolBar();
    QAction* item = MenuAction(m_frame, "&View", "&Toolbar");
    EXPECT_TRUE(item->isChecked());
    trigger("&View", "&Toolbar");
    EXPECT_FALSE(toolBar->isVisible());
    trigger("&View", "&Toolbar");
    EXPECT_TRUE(toolBar->isVisible());
    // Hidden another way, from the bars' context menu, the item follows.
    toolBar->toggleViewAction()->trigger();
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(toolBar->isMovable());
    EXPECT_TRUE(toolBar->isFloatable());
    EXPECT_EQ(toolBar->allowedAreas(), Qt::AllToolBarAreas);
}

// ---- the left-margin field ----

struct MarginRow {
    const char* typed; // into the emptied field
    // The value that lands in the option after typing, whatever the field showed.
    int stored;
    const char* shown; // while the field has the focus; it shows the stored margin afterwards
};

// Only digits go in, and the field shows the very margin it stores: a number above a thousand
// is corrected to a thousand in sight, leading zeros go.
TEST_F(MainFrameTest, TheLeftMarginFieldStoresWhatIsTypedWithinZeroToAThousand) {
    // For example, "-12" loses its minus and stores 12. "1001" stores 1000 and shows 1000. "007"
    // shows 7. "-" and "" store 0 but leave the field empty until it loses the focus.
    const MarginRow rows[] = {
        {"12", 12, "12"},        {"-12", 12, "12"},
        {"-3", 3, "3"},          {"1000", 1000, "1000"},
        {"1001", 1000, "1000"},  {"1500", 1000, "1000"},
        {"99999", 1000, "1000"}, {"+5", 5, "5"},
        {" 7", 7, "7"},          {"007", 7, "7"},
        {"0", 0, "0"},           {"-", 0, ""},
        {"x9", 9, "9"},          {"", 0, ""},
    };
    // The window must be active for setFocus to take, and for clearFocus to end the editing below.
    m_frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
    CLeftMarginEditBtn& field = *m_frame.LeftMarginField();
    // A reference, so each check reads the option as it stands after the last key.
    const int32_t& margin = m_document.Parser().Options().general.m_nLeftMargin;
    for (const MarginRow& row : rows) {
        SCOPED_TRACE(row.typed);
        field.setFocus();
        // Select All and then Backspace empty the field as a user would, before each row is typed
        // key by key.
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, row.typed);
        EXPECT_EQ(margin, row.stored);
        EXPECT_EQ(field.text(), row.shown);
        field.clearFocus();
        // Once the focus leaves the field, it shows the stored number, so an emptied field shows
        // 0.
        EXPECT_EQ(field.text(), QString::number(row.stored));
    }
}

// Enter ends the editing as leaving the field does: an emptied field shows the 0 it stores.
TEST_F(MainFrameTest, EnterInTheLeftMarginFieldShowsTheStoredMargin) {
    m_frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_frame));
    CLeftMarginEditBtn& field = *m_frame.LeftMarginField();
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "");
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), "0");
    EXPECT_EQ(m_document.Parser().Options().general.m_nLeftMargin, 0);
}

TEST_F(MainFrameTest, TypingAMarginReindentsTheOutput) {
    input().setText("select a\n\nfrom t");
    format();
    EXPECT_EQ(output().text(), "SELECT a\n  FROM t");
    m_frame.LeftMarginField()->selectAll();
    // The digits arrive one at a time, so the margin passes through 1 before it reaches 12.
    QTest::keyClicks(m_frame.LeftMarginField(), "12");
    EXPECT_EQ(m_document.Parser().Options().general.m_nLeftMargin, 12);
    // The output is re-indented at once, without another Format: SELECT gets 12 spaces, and FROM
    // gets its own 2 plus 12.
    EXPECT_EQ(output().text(), "            SELECT a\n              FROM t");
    EXPECT_EQ(m_frame.LeftMarginField()->text(), "12");
}

TEST_F(MainFrameTest, MarginDownAndUpStayWithinZeroToAThousand) {
    input().setText("select 1 from dual");
    format();
    QAction* down = nullptr;
    QAction* up = nullptr;
    for (QAction* action : m_frame.ToolBar()->actions()) {
        if (action->toolTip() == "Left margin down") down = action;
        if (action->toolTip() == "Left margin up") up = action;
    }
    ASSERT_TRUE(down && up);
    int32_t& margin = m_document.Parser().Options().general.m_nLeftMargin;
    // The fixture's profile starts the margin at 0, the lower bound tried first.
    ASSERT_EQ(margin, 0);
    down->trigger();
    EXPECT_EQ(margin, 0);
    EXPECT_EQ(m_frame.LeftMarginField()->text(), "0");
    up->trigger();
    up->trigger();
    EXPECT_EQ(margin, 2);
    EXPECT_EQ(m_frame.LeftMarginField()->text(), "2");
    // Margin 2 shifts both lines: FROM's two spaces become four.
    EXPECT_EQ(output().text(), "  SELECT 1\n    FROM dual");
    down->trigger();
    EXPECT_EQ(margin, 1);
    EXPECT_EQ(output().text(), " SELECT 1\n   FROM dual");
    // The option is set straight through the reference, so the next steps start one below the
    // upper bound.
    margin = 999;
    up->trigger();
    up->trigger();
    // The first step up reaches 1000; the second is held at 1000.
    EXPECT_EQ(margin, 1000);
    EXPECT_EQ(m_frame.LeftMarginField()->text(), "1000");
}

// Showing a detected margin in the field is not a user's edit: nothing runs again and the
// margin stays as detected.
TEST_F(MainFrameTest, TheFieldShowingTheMarginIsNoEdit) {
    m_document.Parser().Options().general.m_bAutoDetectLeftMargin = true;
    // marginEdited is the field's signal for an edit by the user; showing a detected margin must
    // not emit it.
    QSignalSpy edits(m_frame.LeftMarginField(), &CLeftMarginEditBtn::marginEdited);
    input().setText("      select a\n        from t");
    format();
    EXPECT_EQ(m_frame.LeftMarginField()->text(), "6");
    EXPECT_EQ(m_document.Parser().Options().general.m_nLeftMargin, 6);
    // No edit was signalled, so the detected 6 was not taken as an edit and nothing ran again.
    EXPECT_EQ(edits.count(), 0);
}

TEST_F(MainFrameTest, TheFieldStartsWithTheStoredMargin) {
    // This test uses its own profile, so the fixture's document is left as it was.
    MemoryProfile profile;
    profile.writeString("Options/CGeneral", "m_sStr", "Str");
    profile.writeString("Options/CGeneral", "m_nLeftMargin", "9");
    CLintaroDoc document(&profile);
    CMainFrame frame(document, m_dialogs);
    // The frame is never shown, yet the field already holds the stored 9.
    EXPECT_EQ(frame.LeftMarginField()->text(), "9");
}

// ---- about ----

TEST_F(MainFrameTest, AboutShowsTheAboutBox) {
    QString shown;
    // The about box is modal, so the zero timer reads its label from inside its event loop and
    // closes it.
    QTimer::singleShot(0, [&shown] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!about) return;
        shown = about->VersionLabel()->text();
        about->accept();
    });
    trigger("&Help", "&About Lintaro...");
    // LINTARO_VERSION is joined to "Version " at compile time, so it must expand to a string
    // literal.
    EXPECT_EQ(shown, "Version " LINTARO_VERSION);
}

// ---- help ----

// The help always answers: with the page beside the program but no program to show it (offscreen
// has none), a message names the page.
TEST_F(MainFrameTest, HelpThatCannotBeShownNamesThePage) {
    // The page must sit beside the test program's executable; the assertion stops the test if it
    // does not.
    const QString page = QCoreApplication::applicationDirPath() + "/Lintaro.html";
    ASSERT_TRUE(QFile::exists(page));
    trigger("&Help", "&Help");
    // Offscreen there is no program that can show the page, so the only answer is one message with
    // the page's full path on its second line.
    EXPECT_EQ(
        m_dialogs.messages,
        QStringList{"No web browser is set up to show the help. The help is the page\n" + page});
}

// ---- the application look ----

struct LookRow {
    // Null means no value is stored at all, which must give look 218.
    const char* stored; // "ApplicationLook" as stored; null: none
    int look;
    const char* style;
};

TEST_F(MainFrameTest, TheStoredApplicationLookIsAppliedAndKept) {
    // 210 and 212 give the Windows style and the other looks Fusion. Each look's window colour
    // comes from LookStyle.
    const LookRow rows[] = {
        {nullptr, 218, "Fusion"}, {"211", 211, "Fusion"}, {"210", 210, "Windows"},
        {"212", 212, "Windows"},  {"216", 216, "Fusion"}, {"218", 218, "Fusion"},
    };
    for (const LookRow& row : rows) {
        SCOPED_TRACE(row.stored ? row.stored : "none");
        // The settings are cleared for each row, so a value stored by an earlier row cannot reach
        // the next frame.
        ForgetWorkspace();
        if (row.stored) ApplicationSettings().setValue("Workspace/ApplicationLook", row.stored);
        CLintaroDoc document(&m_profile);
        CMainFrame frame(document, m_dialogs);
        EXPECT_EQ(frame.ApplicationLook(), row.look);
        // Style names are compared in lower case, so only the style itself counts, not its
        // capitalisation.
        EXPECT_EQ(QApplication::style()->name().toLower(), QString(row.style).toLower());
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), LookStyle(row.look).window);
        // The look in use is written back even when none was stored, so the next start reads 218.
        EXPECT_EQ(ApplicationSettings().value("Workspace/ApplicationLook").toInt(), row.look);
    }
    // No menu item offers the looks.
    for (QAction* top : m_frame.menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            EXPECT_FALSE(item->text().contains("Office")) << item->text().toStdString();
}

TEST_F(MainFrameTest, EveryLookHasItsOwnColours) {
    QSet<QRgb> windows;
    // Each look is applied in turn, and the window colour of the application's palette is
    // collected.
    for (int id = kFirstLook; id <= kLastLook; ++id) {
        m_frame.OnApplicationLook(id);
        EXPECT_EQ(m_frame.ApplicationLook(), id);
        windows.insert(QApplication::palette().color(QPalette::Window).rgb());
    }
    // The set keeps only distinct colours, so its size equals the number of looks only if no two
    // looks share a window colour.
    EXPECT_EQ(windows.size(), kLastLook - kFirstLook + 1);
    // The style and palette belong to the whole application, so the default look is restored for
    // the tests that follow.
    m_frame.OnApplicationLook(kDefaultLook);
}

// ---- the layout from one start to the next ----

TEST_F(MainFrameTest, TheLayoutIsRestoredAtTheNextStartUntilTheWorkspaceIsCleared) {
    m_frame.ToolBar()->toggleViewAction()->trigger();
    m_frame.OutlookBar()->setFloating(true);
    m_frame.OutlookBar()->Pages()->setCurrentIndex(4);
    trigger("&View", "&Status Bar");
    m_frame.resize(900, 650);
    // The layout changed above is read back by the next frame, built below after this one closes.
    m_frame.close();
    {
        CLintaroDoc document(&m_profile);
        CMainFrame next(document, m_dialogs);
        next.show();
        EXPECT_FALSE(next.ToolBar()->isVisible());
        EXPECT_FALSE(MenuAction(next, "&View", "&Toolbar")->isChecked());
        // The toolbar's own toggle action agrees with the View item, unchecked, after the restore.
        EXPECT_FALSE(next.ToolBar()->toggleViewAction()->isChecked());
        EXPECT_TRUE(next.OutlookBar()->isFloating());
        EXPECT_EQ(next.OutlookBar()->Pages()->currentIndex(), 4);
        EXPECT_FALSE(next.statusBar()->isVisible());
        EXPECT_FALSE(MenuAction(next, "&View", "&Status Bar")->isChecked());
        EXPECT_EQ(next.size(), QSize(900, 650));
        // Closing the side bar and then the window stores a hidden side bar for the frame built
        // next.
        next.OutlookBar()->close();
        next.close();
    }
    {
        CLintaroDoc document(&m_profile);
        CMainFrame closedBar(document, m_dialogs);
        closedBar.show();
        EXPECT_FALSE(closedBar.OutlookBar()->isVisible());
        EXPECT_FALSE(closedBar.OutlookBar()->toggleViewAction()->isChecked());
        // The side bar's hidden state reaches both its own toggle action and the View item.
        EXPECT_FALSE(MenuAction(closedBar, "&View", "Side &Bar")->isChecked());
    }
    // Once the workspace is cleared, the defaults return: the toolbar is shown, the side bar docks
    // on the left at its first page, and the status bar is shown.
    ForgetWorkspace();
    CLintaroDoc document(&m_profile);
    CMainFrame fresh(document, m_dialogs);
    fresh.show();
    EXPECT_TRUE(fresh.ToolBar()->isVisible());
    EXPECT_FALSE(fresh.OutlookBar()->isFloating());
    EXPECT_EQ(fresh.dockWidgetArea(fresh.OutlookBar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(fresh.OutlookBar()->Pages()->currentIndex(), 0);
    EXPECT_TRUE(fresh.statusBar()->isVisible());
}

// ---- the engine's options ----

TEST(DocumentOptionsTest, StoredAtStartAndSavedAtTheEnd) {
    MemoryProfile profile;
    profile.writeString("Options/CGeneral", "m_sStr", "Str");
    profile.writeString("Options/CGeneral", "m_nLeftMargin", "3");
    {
        // There is no frame here: the document alone reads the profile when built and writes to it
        // when destroyed.
        CLintaroDoc document(&profile);
        EXPECT_EQ(document.Parser().Options().general.m_nLeftMargin, 3);
        document.Parser().Options().general.m_nLeftMargin = 7;
    }
    // The 7 set inside the block reached the profile when the document went out of scope.
    EXPECT_EQ(profile.readString("Options/CGeneral", "m_nLeftMargin"), "7");
}

} // namespace
} // namespace lintaro
