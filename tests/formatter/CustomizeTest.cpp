// Toolbar customisation offscreen: the dialog's commands and toolbars pages, the customise button
// at the end of every bar, the bars' context menu, and the arrangement from one start to the next.
#include "FormatterTesting.h"
#include "document/ApplicationSettings.h"
#include "document/LintaroDoc.h"
#include "formatter/CustomizeDialog.h"
#include "formatter/LeftMarginEditBtn.h"
#include "formatter/MainFrame.h"
#include "formatter/ToolBarSet.h"
#include "options/Profile.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace lintaro {
namespace {

using test::MenuAction;
using test::ScriptedDialogs;

// The standard bar's keys in order as Layout reports them, with "separator" for each separator;
// leftMargin sits at index 17, which the reset check relies on.
const QStringList kStandardKeys = {
    "open",       "save",      "separator", "cut",        "copy",      "paste",
    "separator",  "undo",      "redo",      "separator",  "find",      "replace",
    "goTo",       "separator", "editorPreference",        "separator", "marginDown",
    "leftMargin", "marginUp",  "separator", "format",     "capitalise", "separator",
    "about"};

// Removes the stored Workspace group so the next window starts from the default bars; it returns
// true so that it can initialise m_firstStart.
bool ForgetWorkspace() {
    ApplicationSettings().remove("Workspace");
    return true;
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts.append(list->item(row)->text());
    return texts;
}

// Exactly one item must match; the fatal assertion only leaves this helper, so the test carries on
// after a failure here.
void Choose(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
}

class CustomizeTest : public testing::Test {
protected:
    // The body runs after every member is built, so the stored workspace is already cleared when
    // the first window is made.
    CustomizeTest() { start(); }
    // m_frame is declared last and so is destroyed first, before the document and scripted dialogs
    // it was given.
    ~CustomizeTest() override {
        if (m_frame && m_frame->isVisible()) m_frame->close();
    }

    // A window as at a start of the program, on what the last one left.
    void start() {
        // The old window is closed and destroyed before the new document and frame are made, so
        // the new window starts on what the old one stored; the same profile serves each document.
        if (m_frame && m_frame->isVisible()) m_frame->close();
        m_frame.reset();
        m_document = std::make_unique<CLintaroDoc>(&m_profile);
        m_frame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
        m_frame->show();
    }

    // Triggers the View menu command on each call and returns the frame's one dialog.
    CustomizeDialog& dialog() {
        MenuAction(*m_frame, "&View", "Customize...")->trigger();
        return *m_frame->CustomizeDlg();
    }
    ToolBarSet& bars() { return *m_frame->ToolBars(); }
    QStringList keys(const QToolBar* bar) { return bars().Layout(bar); }
    QToolBar* standard() { return m_frame->ToolBar(); }

    // Chooses a command and a bar on the commands page.
    void chooseCommand(const QString& category, const QString& command, const QString& bar) {
        // The category must be chosen first because the command list shows only that category's
        // commands; the bar is chosen by its title.
        CustomizeDialog& shown = dialog();
        Choose(shown.CategoryList(), category);
        Choose(shown.CommandList(), command);
        shown.ToolBarChoice()->setCurrentText(bar);
    }

    // The scripted dialog answers the name prompt with title, and the new bar is taken as the last
    // in ToolBars, where new bars are added.
    QToolBar* newBar(const QString& title) {
        m_dialogs.textToGive = title;
        dialog().NewToolBar();
        return bars().ToolBars().value(bars().ToolBars().size() - 1);
    }

    // Declared first so the workspace is cleared before any other member or the constructor body
    // runs.
    const bool m_firstStart = ForgetWorkspace();
    MemoryProfile m_profile;
    // Gives scripted answers (textToGive, confirm) and records what was asked (textOffered,
    // messages, questions).
    ScriptedDialogs m_dialogs;
    std::unique_ptr<CLintaroDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

// The popup menu is held by a unique_ptr because the caller of createPopupMenu owns it; its last
// item must bring back the very dialog closed above.
TEST_F(CustomizeTest, OneModelessDialogFromTheViewMenuAndTheBarsContextMenu) {
    CustomizeDialog& first = dialog();
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(first.isModal());
    EXPECT_EQ(first.windowTitle(), "Customize");
    EXPECT_EQ(first.Pages()->tabText(0), "&Commands");
    EXPECT_EQ(first.Pages()->tabText(1), "&Toolbars");
    first.close();

    std::unique_ptr<QMenu> context(m_frame->createPopupMenu());
    QAction* last = context->actions().constLast();
    EXPECT_EQ(last->text(), "Customize...");
    EXPECT_TRUE(context->actions().contains(standard()->toggleViewAction()));
    last->trigger();
    EXPECT_EQ(m_frame->CustomizeDlg(), &first);
    EXPECT_TRUE(first.isVisible());
}

// Categories follow the menus and end with Left Margin and All Commands; the button list shows
// every key of the chosen bar, separators included.
TEST_F(CustomizeTest, CommandsAreListedByTheMenuTheyAreIn) {
    CustomizeDialog& shown = dialog();
    EXPECT_EQ(Texts(shown.CategoryList()), QStringList({"File", "Edit", "Format", "View", "Help",
                                                        "Left Margin", "All Commands"}));
    const std::pair<const char*, QStringList> rows[] = {
        {"File", {"Open...", "Save", "Exit"}},
        {"Format", {"Format", "Capitalise"}},
        {"Left Margin", {"Left margin down", "Left margin field", "Left margin up"}},
    };
    for (const auto& [category, commands] : rows) {
        Choose(shown.CategoryList(), category);
        EXPECT_EQ(Texts(shown.CommandList()), commands) << category;
    }
    Choose(shown.CategoryList(), "All Commands");
    EXPECT_EQ(shown.CommandList()->count(), bars().AllCommands().size());
    EXPECT_EQ(Texts(shown.ButtonList()).size(), kStandardKeys.size());
}

TEST_F(CustomizeTest, TheCommandsPageArrangesTheChosenBarAtOnce) {
    EXPECT_EQ(keys(standard()), kStandardKeys);
    // With row 0 current, AddCommand puts Select All before open; added again with another row
    // current, it only moves the selection to its existing row 1.
    chooseCommand("Edit", "Select All", "Standard");
    CustomizeDialog& shown = dialog();
    shown.ButtonList()->setCurrentRow(0);
    shown.AddCommand();
    EXPECT_EQ(keys(standard()).mid(0, 3), QStringList({"open", "selectAll", "save"}));
    EXPECT_TRUE(standard()->actions().contains(MenuAction(*m_frame, "&Edit", "Select A&ll")));
    EXPECT_EQ(shown.ButtonList()->currentItem()->text(), "Select All");

    // A command already on the bar is only pointed at.
    shown.ButtonList()->setCurrentRow(5);
    shown.AddCommand();
    EXPECT_EQ(keys(standard()).count("selectAll"), 1);
    EXPECT_EQ(shown.ButtonList()->currentRow(), 1);

    shown.MoveButton(-1);
    EXPECT_EQ(keys(standard()).mid(0, 2), QStringList({"selectAll", "open"}));
    // Moving the first button up does nothing; the two removals below then take out the new
    // separator and selectAll, giving back the standard layout.
    shown.MoveButton(-1); // already first
    shown.AddSeparator();
    EXPECT_EQ(keys(standard()).mid(0, 3), QStringList({"selectAll", "separator", "open"}));
    shown.RemoveButton();
    shown.ButtonList()->setCurrentRow(0);
    shown.RemoveButton();
    EXPECT_EQ(keys(standard()), kStandardKeys);
    EXPECT_EQ(Texts(shown.ButtonList()).constFirst(), "Open...");
    EXPECT_EQ(Texts(shown.ButtonList()).at(2), "--- Separator ---");
}

TEST_F(CustomizeTest, UsersMakeRenameAndDeleteTheirOwnBarsButNotTheStandardOne) {
    CustomizeDialog& shown = dialog();
    auto* rename = shown.findChild<QPushButton*>("rename");
    auto* remove = shown.findChild<QPushButton*>("delete");
    // Row 0 is the standard bar, which cannot be renamed or deleted.
    shown.ToolBarList()->setCurrentRow(0);
    EXPECT_FALSE(rename->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // Cancelled, or no name: no bar.
    m_dialogs.textToGive = QString();
    // A null text stands for a cancelled prompt and makes no bar; the prompt offers Custom 1 as
    // the name.
    shown.NewToolBar();
    EXPECT_EQ(m_dialogs.textOffered, "Custom 1");
    // A name of blanks only is refused with a message.
    m_dialogs.textToGive = "  ";
    shown.NewToolBar();
    EXPECT_EQ(m_dialogs.messages, QStringList({"A toolbar needs a name."}));
    EXPECT_EQ(bars().ToolBars().size(), 1);

    QToolBar* mine = newBar(" Mine ");
    // The title is trimmed, and the new bar is shown and chosen both in the list and in the bar
    // choice.
    EXPECT_EQ(mine->windowTitle(), "Mine");
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(Texts(shown.ToolBarList()), QStringList({"Standard", "Mine"}));
    EXPECT_EQ(shown.ToolBarList()->currentRow(), 1);
    EXPECT_EQ(shown.ToolBarChoice()->currentText(), "Mine");
    EXPECT_TRUE(rename->isEnabled());
    EXPECT_TRUE(keys(mine).isEmpty());

    m_dialogs.textToGive = "Daily";
    shown.RenameToolBar();
    EXPECT_EQ(mine->windowTitle(), "Daily");
    EXPECT_EQ(Texts(shown.ToolBarList()), QStringList({"Standard", "Daily"}));

    // Unticking a bar in the list hides it, and the list follows the bar.
    shown.ToolBarList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(mine->isVisible());
    mine->toggleViewAction()->trigger();
    EXPECT_EQ(shown.ToolBarList()->item(1)->checkState(), Qt::Checked);

    // A refused confirmation keeps the bar.
    m_dialogs.confirm = false;
    shown.DeleteToolBar();
    EXPECT_EQ(m_dialogs.questions.constLast(),
              "Are you sure you want to delete the 'Daily' toolbar?");
    EXPECT_EQ(bars().ToolBars().size(), 2);
    m_dialogs.confirm = true;
    shown.DeleteToolBar();
    // Deleting removes the bar from the set, the list and the bar choice.
    EXPECT_EQ(bars().ToolBars(), QList<QToolBar*>({standard()}));
    EXPECT_EQ(Texts(shown.ToolBarList()), QStringList({"Standard"}));
    EXPECT_EQ(shown.ToolBarChoice()->count(), 1);
}

TEST_F(CustomizeTest, AtMostTenBarsOfTheUsersOwn) {
    // Each round first cancels a prompt to see the offered default name, Custom followed by the
    // round's number, then makes the bar with that name.
    for (int i = 1; i <= ToolBarSet::kMaxUserToolBars; ++i) {
        m_dialogs.textToGive = QString();
        dialog().NewToolBar();
        EXPECT_EQ(m_dialogs.textOffered, QString("Custom %1").arg(i));
        newBar(m_dialogs.textOffered);
    }
    EXPECT_EQ(bars().ToolBars().size(), 11);
    // After the limit, eleven bars counting the standard one, the new button is off and
    // AddUserToolBar itself returns nullptr.
    EXPECT_FALSE(dialog().findChild<QPushButton*>("new")->isEnabled());
    EXPECT_EQ(bars().AddUserToolBar("Eleventh"), nullptr);
    EXPECT_EQ(bars().ToolBars().size(), 11);
}

TEST_F(CustomizeTest, TheLeftMarginFieldLivesOnOneBarAndComesBackWithAReset) {
    QToolBar* mine = newBar("Mine");
    chooseCommand("Left Margin", "Left margin field", "Mine");
    dialog().AddCommand();
    chooseCommand("Format", "Format", "Mine");
    dialog().AddCommand();
    EXPECT_EQ(keys(mine), QStringList({"leftMargin", "format"}));
    // The left margin field is a single widget: putting it on Mine takes it off the standard bar.
    EXPECT_FALSE(keys(standard()).contains("leftMargin"));
    EXPECT_EQ(mine->widgetForAction(mine->actions().constFirst()), m_frame->LeftMarginField());
    EXPECT_TRUE(m_frame->LeftMarginField()->isVisible());
    auto* format = qobject_cast<QToolButton*>(mine->widgetForAction(mine->actions().at(1)));
    ASSERT_NE(format, nullptr);
    // The format button on Mine shows its text beside its icon.
    EXPECT_EQ(format->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // The margin buttons reach the field on its new bar, and go on without it once it is gone.
    bars().Command("marginUp")->trigger();
    EXPECT_EQ(m_frame->LeftMarginField()->text(), "1");
    m_dialogs.confirm = true;
    dialog().ToolBarList()->setCurrentRow(1);
    dialog().DeleteToolBar();
    // Deleting Mine hides the field, yet margin up still steps the option, now to 2.
    EXPECT_FALSE(m_frame->LeftMarginField()->isVisible());
    bars().Command("marginUp")->trigger();
    EXPECT_EQ(m_document->Parser().Options().general.m_nLeftMargin, 2);
    dialog().ToolBarList()->setCurrentRow(0);
    // Resetting the standard bar asks first, then puts the field back at index 17 and shows it
    // again.
    dialog().ResetToolBar();
    EXPECT_EQ(m_dialogs.questions.constLast(),
              "Are you sure you want to reset the changes made to the 'Standard' toolbar?");
    EXPECT_EQ(keys(standard()), kStandardKeys);
    EXPECT_EQ(standard()->widgetForAction(standard()->actions().at(17)),
              m_frame->LeftMarginField());
    EXPECT_TRUE(m_frame->LeftMarginField()->isVisible());
}

// The button at the end of every bar: its buttons to tick off and on, its reset, the dialog.
TEST_F(CustomizeTest, TheCustomiseButtonTicksButtonsOffAndBackInTheirPlace) {
    auto* button = standard()->findChild<QToolButton*>("customizeButton");
    ASSERT_NE(button, nullptr);
    QMenu* menu = button->menu();
    // The menu is rebuilt when it is about to show, so each lookup emits aboutToShow and reads the
    // first action's submenu afresh.
    auto item = [&](const QString& text) -> QAction* {
        emit menu->aboutToShow();
        QMenu* buttons = menu->actions().constFirst()->menu();
        for (QAction* action : buttons->actions())
            if (action->text() == text) return action;
        return nullptr;
    };
    ASSERT_NE(item("Copy"), nullptr);
    EXPECT_TRUE(item("Copy")->isChecked());
    item("Copy")->setChecked(false);
    item("Cut")->setChecked(false);
    // Unticking Cut and Copy removes only them; the separators around them stay.
    EXPECT_EQ(keys(standard()).mid(2, 3), QStringList({"separator", "paste", "separator"}));
    EXPECT_FALSE(item("Copy")->isChecked());
    item("Copy")->setChecked(true);
    // Ticking Copy again puts it back in its old place before paste, not at the end.
    EXPECT_EQ(keys(standard()).mid(2, 4), QStringList({"separator", "copy", "paste", "separator"}));
    item("&Reset Toolbar")->trigger();
    EXPECT_EQ(keys(standard()), kStandardKeys);
    EXPECT_EQ(menu->actions().constLast()->text(), "Customize...");
    EXPECT_EQ(keys(newBar("Mine")), QStringList());
    // A new empty bar gets its own customise button.
    EXPECT_NE(bars().ToolBars().constLast()->findChild<QToolButton*>("customizeButton"), nullptr);
}

TEST_F(CustomizeTest, TheArrangementIsKeptUntilANewVersionClearsTheWorkspace) {
    // The object name must survive a restart, as checked below.
    const QString mine = newBar("Mine")->objectName();
    chooseCommand("Help", "About Lintaro...", "Mine");
    dialog().AddCommand();
    dialog().AddSeparator();
    chooseCommand("Left Margin", "Left margin field", "Mine");
    dialog().AddCommand();
    // A second bar is made and hidden to check that visibility is kept too.
    newBar("Hidden")->toggleViewAction()->trigger();
    QStringList standardKeys = kStandardKeys;
    standardKeys.removeAll("leftMargin");
    EXPECT_EQ(keys(standard()), standardKeys);

    // A new window on the same store restores both user bars with their titles, buttons and
    // visibility, and the standard bar still lacks the moved field.
    start();
    const QList<QToolBar*> restored = bars().ToolBars();
    ASSERT_EQ(restored.size(), 3);
    EXPECT_EQ(restored[1]->windowTitle(), "Mine");
    EXPECT_EQ(restored[1]->objectName(), mine);
    EXPECT_EQ(keys(restored[1]), QStringList({"about", "separator", "leftMargin"}));
    EXPECT_TRUE(restored[1]->isVisible());
    EXPECT_EQ(restored[2]->windowTitle(), "Hidden");
    EXPECT_FALSE(restored[2]->isVisible());
    EXPECT_EQ(keys(standard()), standardKeys);
    // On a full row the bar may keep it in its overflow menu, so only where it lives is certain.
    EXPECT_EQ(m_frame->LeftMarginField()->parent(), restored[1]);

    m_frame->close();
    // With the stored Workspace group removed, the next window has only the standard bar in its
    // default layout.
    ForgetWorkspace();
    start();
    EXPECT_EQ(bars().ToolBars().size(), 1);
    EXPECT_EQ(keys(standard()), kStandardKeys);
}

// What the store holds may have been edited by hand: what cannot be read is left out.
TEST_F(CustomizeTest, StoredBarsThatCannotBeReadAreLeftOut) {
    m_frame->close();
    {
        // The settings object lives only in this block, so it is done with the store before
        // start() reads it.
        ApplicationSettings settings;
        // The unknown key is dropped and the repeated open is kept once.
        settings.setValue("Workspace/ToolBars/Standard", QStringList({"open", "nonsense", "open"}));
        settings.beginWriteArray("Workspace/ToolBars/User");
        // Only Good survives: the second row repeats its id, the next two ids lie outside the
        // accepted range, and the last title is blank; within Good the unknown key is dropped.
        const std::tuple<int, const char*, QStringList> bars[] = {
            {59432, "Good", {"format", "unknown", "separator"}},
            {59432, "Same id", {"cut"}},
            {59431, "Id too low", {}},
            {59442, "Id too high", {}},
            {59433, "   ", {}},
        };
        for (int i = 0; i < 5; ++i) {
            settings.setArrayIndex(i);
            settings.setValue("Id", std::get<0>(bars[i]));
            settings.setValue("Title", std::get<1>(bars[i]));
            settings.setValue("Buttons", std::get<2>(bars[i]));
        }
        settings.endArray();
    }
    start();
    ASSERT_EQ(bars().ToolBars().size(), 2);
    EXPECT_EQ(keys(standard()), QStringList({"open"}));
    EXPECT_EQ(bars().ToolBars()[1]->windowTitle(), "Good");
    EXPECT_EQ(keys(bars().ToolBars()[1]), QStringList({"format", "separator"}));
}

} // namespace
} // namespace lintaro
