// One SQL editor: its set-up from the configuration files, context menu, searching, going to a
// line, preferences, and the find and replace dialog.
#include "document/SQLView.h"
#include "DocumentTesting.h"
#include "document/EditorConfig.h"
#include "document/EditorPreferenceDialog.h"
#include "document/FindReplaceDialog.h"
#include "document/LintaroDoc.h"
#include "document/LintaroView.h"
#include "document/SqlLexer.h"
#include "platform/AppFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace lintaro {
namespace {

// Fixture that gives each test a fresh editor bound to its own search settings. The editor reads
// and writes those settings, so a test can set match case or whole word on m_search and check what
// FindNext stored there.
class SQLViewTest : public testing::Test {
protected:
    // m_search is declared before m_editor, so it is built first and the reference handed to the
    // editor here already points at a constructed object. Swapping the two declarations would pass
    // a reference to a member not yet built.
    SQLViewTest() : m_editor(m_search) {}

    // Flattens a menu into one comparable list. A separator becomes "-", and a disabled item keeps
    // its text, mnemonic ampersand included, with " (off)" appended, as in "&Undo (off)".
    QStringList menuItems(QMenu& menu) {
        QStringList items;
        for (QAction* action : menu.actions())
            items.append(action->isSeparator()
                             ? "-"
                             : action->text() + (action->isEnabled() ? "" : " (off)"));
        return items;
    }
    // Triggers the first item whose text matches exactly, ampersand included. If none matches,
    // FAIL ends only this helper, so the calling test carries on and its later checks report too.
    void choose(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action->trigger();
        FAIL() << "no item " << text.toStdString();
    }
    void caretAt(int line, int index) { m_editor.setCursorPosition(line, index); }
    QString selection() { return m_editor.selectedText(); }
    // Gives the caret's line, counted from 0; the column is read and dropped.
    int caretLine() {
        int line, index;
        m_editor.getCursorPosition(&line, &index);
        return line;
    }

    SearchSettings m_search;
    CSQLView m_editor;
};

// ---- set-up ----

TEST(SQLViewSetUpTest, MissingFilesAreRestoredAndLineNumbersSwitchedOn) {
    // With the scheme file removed, building an editor writes it back and also resets the display
    // settings to line numbers on and selection margin off, whatever was saved. Margins 0 and 1
    // show this as a nonzero and a zero width.
    const QString folder = DataFolder();
    QFile::remove(folder + "/" + kSchemeName);
    EditorDisplaySettings{.lineNumbers = false, .selectionMargin = true}.Save();
    SearchSettings search;
    {
        CSQLView editor(search);
        EXPECT_TRUE(QFile::exists(folder + "/" + kSchemeName));
        EXPECT_TRUE(EditorDisplaySettings::Load().lineNumbers);
        EXPECT_FALSE(EditorDisplaySettings::Load().selectionMargin);
        EXPECT_GT(editor.marginWidth(0), 0);
        EXPECT_EQ(editor.marginWidth(1), 0);
    }
    // With both files in place the user's choice stays.
    EditorDisplaySettings{.lineNumbers = false, .selectionMargin = false}.Save();
    CSQLView editor(search);
    EXPECT_FALSE(EditorDisplaySettings::Load().lineNumbers);
    EXPECT_EQ(editor.marginWidth(0), 0);
    // Saves default-constructed settings so later tests do not start from the choice made above.
    EditorDisplaySettings{}.Save();
}

// The lexer hands out each word list as one space-separated lowercase string. "nvl" sits among the
// functions and not the keywords, so the lists stay apart.
TEST(SQLViewSetUpTest, ColoursWithTheEnginesWords) {
    SqlLexer lexer;
    const QStringList keywords = QString(lexer.keywords(SqlLexer::Keywords)).split(' ');
    const QStringList dataTypes = QString(lexer.keywords(SqlLexer::DataTypes)).split(' ');
    const QStringList functions = QString(lexer.keywords(SqlLexer::Functions)).split(' ');
    EXPECT_TRUE(keywords.contains("select"));
    EXPECT_TRUE(keywords.contains("where"));
    EXPECT_TRUE(dataTypes.contains("varchar2"));
    EXPECT_TRUE(dataTypes.contains("xmltype"));
    EXPECT_TRUE(functions.contains("nvl"));
    EXPECT_FALSE(keywords.contains("nvl"));
}

// ---- context menu ----

TEST_F(SQLViewTest, ContextMenuItemsFollowTheEditorsState) {
    // A fresh editor has nothing to undo and no selection, so Undo, Cut, Copy and Delete are off.
    // Paste and Select All stay on even over an empty text.
    auto fresh = m_editor.CreateContextMenu();
    EXPECT_EQ(menuItems(*fresh), QStringList({"&Undo (off)", "-", "Cu&t (off)", "&Copy (off)",
                                              "&Paste", "&Delete (off)", "-", "Select &All"}));
    m_editor.insert("select 1");
    m_editor.selectAll();
    auto busy = m_editor.CreateContextMenu();
    EXPECT_EQ(menuItems(*busy), QStringList({"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete",
                                             "-", "Select &All"}));
}

TEST_F(SQLViewTest, ContextMenuCommandsRunOnceEach) {
    m_editor.setText("select a from t");
    QApplication::clipboard()->setText("x ");
    caretAt(0, 7);
    // A new menu is built for each command because item states are taken when the menu is created.
    // Pasting "x " once at column 7 of "select a from t" gives "select x a from t"; a doubled run
    // would show a second "x ".
    choose(*m_editor.CreateContextMenu(), "&Paste");
    EXPECT_EQ(m_editor.text(), "select x a from t");
    choose(*m_editor.CreateContextMenu(), "&Undo");
    EXPECT_EQ(m_editor.text(), "select a from t");

    m_editor.setSelection(0, 0, 0, 7);
    choose(*m_editor.CreateContextMenu(), "Cu&t");
    EXPECT_EQ(m_editor.text(), "a from t");
    EXPECT_EQ(QApplication::clipboard()->text(), "select ");
    m_editor.setSelection(0, 0, 0, 2);
    choose(*m_editor.CreateContextMenu(), "&Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "a ");
    // The selection "a " left by the copy is what Delete removes, leaving "from t".
    choose(*m_editor.CreateContextMenu(), "&Delete");
    EXPECT_EQ(m_editor.text(), "from t");
    choose(*m_editor.CreateContextMenu(), "Select &All");
    EXPECT_EQ(selection(), "from t");
}

// ---- searching ----

TEST_F(SQLViewTest, FindNextTakesTheWordAtTheCaret) {
    m_editor.setText("select name from emp where name = 'x' or name is null");
    // With the caret at 9, inside "name" at columns 7 to 10, that word becomes the search text and
    // the search starts past it. The hits follow at 27 and then 41. Shift goes back to 27, and two
    // more steps pass 41 and wrap round to 7.
    caretAt(0, 9); // inside the first "name"
    m_editor.FindNext(false);
    EXPECT_EQ(m_search.text, "name");
    int lineFrom, from, lineTo, to;
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 27);
    m_editor.FindNext(false);
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 41);
    m_editor.FindNext(true); // Shift+F3 goes back
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 27);
    m_editor.FindNext(false);
    m_editor.FindNext(false); // round the end to the first
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 7);
}

TEST_F(SQLViewTest, FindNextCutsTheSelectionAtItsLineEndAndExpandsTabs) {
    m_editor.setText("a\tb\nc\na    b");
    m_editor.setSelection(0, 0, 1, 1);
    m_editor.FindNext(false);
    EXPECT_EQ(m_search.text, "a    b");
    int lineFrom, from, lineTo, to;
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(lineFrom, 2);
    EXPECT_EQ(to, 6);
}

// The caret at column 2 sits among blanks, so a single space is searched and selected. The
// remembered search text stays as it was.
TEST_F(SQLViewTest, FindNextOnBlankSpaceLooksForASpaceAndForgetsNothing) {
    m_search.text = "remembered";
    m_editor.setText("a   b c");
    caretAt(0, 2);
    m_editor.FindNext(false);
    EXPECT_EQ(m_search.text, "remembered");
    EXPECT_EQ(selection(), " ");
}

// In "Select selected SELECT", match case lets only the third word, at 16, fit. Without match case
// but with whole words, and the caret at 1, "selected" is skipped as a longer word and the hit is
// again 16. "selec" is never a whole word, so Search returns false.
TEST_F(SQLViewTest, SearchHonoursCaseAndWholeWords) {
    m_editor.setText("Select selected SELECT");
    caretAt(0, 0);
    m_search.matchCase = true;
    ASSERT_TRUE(m_editor.Search("SELECT", true));
    int lineFrom, from, lineTo, to;
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 16);
    m_search.matchCase = false;
    m_search.wholeWord = true;
    caretAt(0, 1);
    ASSERT_TRUE(m_editor.Search("select", true));
    m_editor.getSelection(&lineFrom, &from, &lineTo, &to);
    EXPECT_EQ(from, 16);
    EXPECT_FALSE(m_editor.Search("selec", true));
}

// Whole words replace only the two lone "a"s, not the one in "ba". A single undo restores all of
// them, so ReplaceAll is one undo step. Without whole words three are replaced by "aa", and the
// count stays 3 because inserted text is not searched again.
TEST_F(SQLViewTest, ReplaceAllIsOneUndoStep) {
    m_editor.setText("a.x + a.y + ba");
    m_search.wholeWord = true;
    EXPECT_EQ(m_editor.ReplaceAll("a", "alias"), 2);
    EXPECT_EQ(m_editor.text(), "alias.x + alias.y + ba");
    m_editor.undo();
    EXPECT_EQ(m_editor.text(), "a.x + a.y + ba");
    m_search.wholeWord = false;
    EXPECT_EQ(m_editor.ReplaceAll("a", "aa"), 3); // what was put in is not searched again
    EXPECT_EQ(m_editor.text(), "aa.x + aa.y + baa");
}

// ---- going to a line ----

TEST_F(SQLViewTest, GoToLineMovesTheCaretWithinTheText) {
    m_editor.setText("a\nb\nc\nd");
    m_editor.GoToLine(3);
    EXPECT_EQ(caretLine(), 2);
    m_editor.GoToLine(99);
    EXPECT_EQ(caretLine(), 3);
    m_editor.GoToLine(0);
    EXPECT_EQ(caretLine(), 0);
}

TEST_F(SQLViewTest, GoToLineAsksWithTheDialog) {
    m_editor.setText("a\nb\nc\nd");
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<GoToLineDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QSpinBox*>("line")->maximum(), 4);
        dialog->SetLine(2);
        dialog->accept();
    });
    m_editor.AskLineAndGo();
    EXPECT_EQ(caretLine(), 1);
}

// ---- preferences ----

TEST(SQLViewPreferencesTest, AcceptedPreferencesReachEveryEditor) {
    // Preferences applied through one editor of a view reach its other editor too. The tab width
    // is also written to the configuration file, as the reload shows.
    CLintaroDoc document(nullptr);
    CLintaroView view(document);
    CSQLView& input = *view.GetView(CLintaroView::kInputLabel);
    CSQLView& output = *view.GetView(CLintaroView::kOutputLabel);
    // Keeps the stored configuration so it can be applied again at the end, leaving the file as
    // other tests expect it.
    const EditorConfiguration original = EditorConfiguration::Load(CSQLView::ConfigurationPath());
    EditorConfiguration changed = original;
    changed.tabWidth = 8;
    input.ApplyPreferences(changed, {.lineNumbers = false, .selectionMargin = true});
    EXPECT_EQ(input.tabWidth(), 8);
    EXPECT_EQ(output.tabWidth(), 8);
    EXPECT_EQ(output.marginWidth(0), 0);
    EXPECT_GT(output.marginWidth(1), 0);
    EXPECT_EQ(EditorConfiguration::Load(CSQLView::ConfigurationPath()).tabWidth, 8);
    input.ApplyPreferences(original, {});
    EXPECT_EQ(output.tabWidth(), original.tabWidth);
}

// The dialog starts from the given configuration and display settings and hands back its widgets'
// current values. Controls are found by object name, so renaming one breaks these lookups.
TEST(EditorPreferenceDialogTest, ShowsAndReturnsWhatIsChosen) {
    const EditorConfiguration original = EditorConfiguration::Load(ShippedFile(kEditorConfigName));
    EditorPreferenceDialog dialog(original, {.lineNumbers = true, .selectionMargin = false});
    EXPECT_EQ(dialog.Configuration().tabWidth, original.tabWidth);
    EXPECT_EQ(dialog.Configuration().font.pointSize(), original.font.pointSize());
    EXPECT_TRUE(dialog.DisplaySettings().lineNumbers);

    dialog.findChild<QSpinBox*>("tabWidth")->setValue(2);
    dialog.findChild<QSpinBox*>("fontSize")->setValue(15);
    dialog.findChild<QCheckBox*>("lineNumbers")->setChecked(false);
    dialog.findChild<QCheckBox*>("selectionMargin")->setChecked(true);
    auto* styles = dialog.findChild<QListWidget*>("styles");
    // The style list's row for "Keyword" is used as the index into chosen.styles, so the list and
    // the style vector must keep one order. The shipped Keyword style is bold.
    const auto keyword = styles->findItems("Keyword", Qt::MatchExactly);
    ASSERT_EQ(keyword.size(), 1);
    styles->setCurrentItem(keyword[0]);
    auto* bold = dialog.findChild<QCheckBox*>("bold");
    EXPECT_TRUE(bold->isChecked());
    bold->setChecked(false);

    const EditorConfiguration chosen = dialog.Configuration();
    EXPECT_EQ(chosen.tabWidth, 2);
    EXPECT_EQ(chosen.font.pointSize(), 15);
    EXPECT_FALSE(chosen.styles[static_cast<size_t>(styles->row(keyword[0]))].bold);
    EXPECT_FALSE(dialog.DisplaySettings().lineNumbers);
    EXPECT_TRUE(dialog.DisplaySettings().selectionMargin);
}

// ---- find and replace dialog ----

TEST_F(SQLViewTest, FindDialogFindsAndSaysWhenNothingIsThere) {
    // The dialog shares m_search with the editor: a hit selects the text and stores it in
    // m_search.text, while a miss only sets the status line. Opened for finding, the replace field
    // stays hidden.
    m_editor.setText("select a from t");
    FindReplaceDialog dialog(m_search);
    dialog.ShowFor(&m_editor, false);
    dialog.findChild<QLineEdit*>("findText")->setText("from");
    dialog.findNext();
    EXPECT_EQ(selection(), "from");
    EXPECT_EQ(m_search.text, "from");
    dialog.findChild<QLineEdit*>("findText")->setText("where");
    dialog.findNext();
    EXPECT_EQ(dialog.Status(), "Cannot find \"where\".");
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("replaceText")->isVisible());
}

// With the caret at 0, findNext selects the first "x" and replaceCurrent changes only it.
// replaceAll then reports the two that were left.
TEST_F(SQLViewTest, ReplaceDialogReplacesOneOrAll) {
    m_editor.setText("x + x + x");
    FindReplaceDialog dialog(m_search);
    dialog.ShowFor(&m_editor, true);
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("replaceText")->isVisible());
    dialog.findChild<QLineEdit*>("findText")->setText("x");
    dialog.findChild<QLineEdit*>("replaceText")->setText("y");
    caretAt(0, 0);
    dialog.findNext();
    dialog.replaceCurrent();
    EXPECT_EQ(m_editor.text(), "y + x + x");
    dialog.replaceAll();
    EXPECT_EQ(m_editor.text(), "y + y + y");
    EXPECT_EQ(dialog.Status(), "2 occurrences replaced.");
}

// The selection at columns 9 to 13, "from", is offered as the search text when the dialog opens.
TEST_F(SQLViewTest, FindDialogOffersTheSelection) {
    m_editor.setText("select a from t");
    m_editor.setSelection(0, 9, 0, 13);
    FindReplaceDialog dialog(m_search);
    dialog.ShowFor(&m_editor, false);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("findText")->text(), "from");
}

} // namespace
} // namespace lintaro
