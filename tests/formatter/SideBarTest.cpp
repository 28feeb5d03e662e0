// The main window's side bar offscreen: its eight pages, the bar's docking, and a visible change
// in "SQL Output" from every control of every page.
#include "FormatterTesting.h"
#include "PaneTesting.h"
#include "document/ApplicationSettings.h"
#include "document/LintaroDoc.h"
#include "document/LintaroView.h"
#include "document/SQLView.h"
#include "formatter/MainFrame.h"
#include "formatter/OutlookBar.h"
#include "options/Profile.h"
#include "panes/FormOptAlignments.h"
#include "panes/FormOptCapitalisation.h"
#include "panes/FormOptCase.h"
#include "panes/FormOptCommas.h"
#include "panes/FormOptComments.h"
#include "panes/FormOptPlsql.h"
#include "panes/FormOptPane.h"
#include "panes/FormOptParenthesis.h"
#include "panes/FormOptSelect.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace lintaro {
namespace {

using test::ChangeControl;
using test::FormControl;
using test::MenuAction;
using test::ScriptedDialogs;

// A single query that holds every construct the rows below look for: two WITH subqueries, a
// DISTINCT with a hint, a line comment and a block comment, a CASE, a bind variable, a package
// function call, a six-item IN list, and GROUP BY and ORDER BY lists.
constexpr char kInput[] = R"sql(    with a as (select 1 x from dual), b as (select 2 y from dual)
    select distinct /*+ first_rows */ c.name, c.city, count(*) n, -- orders
    case when o.total > 1000 then 'big' else 'small' end size_class,
    nvl(c.region, :Region) region, my_pkg.score(c.id, 2) score
    from customers c, a, orders o
    /* current customers only */
    where c.id = o.cust_id and c.kind in ('retail', 'wholesale', 'online', 'partner', 'internal', 'other')
    group by c.name, c.city, o.total
    order by c.name, c.city)sql";

// A PL/SQL block with one blank line between its two statements. Only the PL/SQL rows format it;
// for example, "Keep blank lines between statements" turned off must yield "NULL;\n   COMMIT;".
constexpr char kBlockInput[] = "begin\n  null;\n\n  commit;\nend;";

// Each test gets its own in-memory profile, scripted dialogs, a document on that profile and a
// main frame built on them.
class SideBarTest : public testing::Test {
protected:
    // Members are built in declaration order, so the profile and dialogs exist before the document
    // and frame that take them. The frame is shown so that visibility and geometry checks have
    // something to read.
    SideBarTest() : m_document(&m_profile), m_frame(m_document, m_dialogs) { m_frame.show(); }

    // Removes the stored "Workspace" entry from the application settings and returns true, so that
    // it can serve as a member initialiser.
    static bool forgetWorkspace() {
        ApplicationSettings().remove("Workspace");
        return true;
    }

    // Dereferences without a check: every test here relies on the frame having its outlook bar.
    COutlookBar& bar() { return *m_frame.OutlookBar(); }
    // The page of that label opened, as a click on its button opens it.
    CFormOptDlg& openPage(const QString& label) {
        // An unknown label throws instead of returning null. Google Test reports the exception as
        // a failure that names the label, rather than the test crashing on a null form.
        CFormOptPane* page = bar().Page(label);
        if (!page) throw std::invalid_argument("no page " + label.toStdString());
        // Makes the page current on the tool box, the same state a click on its button leaves. The
        // title label follows it, as TheTitleShowsTheOpenPage checks.
        bar().Pages()->setCurrentWidget(page);
        return *page->Form();
    }

    // Declared first, so the settings entry is gone before the document and frame are constructed.
    const bool m_firstStart = forgetWorkspace();
    MemoryProfile m_profile;
    ScriptedDialogs m_dialogs;
    CLintaroDoc m_document;
    CMainFrame m_frame;
};

// Checks the page count, each label in order, a non-null icon and a CFormOptPane per page, the
// concrete form class behind each index, and that the first page is open at start.
TEST_F(SideBarTest, EightPagesInOrderEachWithItsImageAndForm) {
    QToolBox& pages = *bar().Pages();
    ASSERT_EQ(pages.count(), 8);
    const QStringList labels = {"Alignments", "Select",         "Commas",   "Parentheses",
                                "Case",       "Capitalisation", "Comments", "PL/SQL"};
    for (int index = 0; index < pages.count(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(pages.itemText(index), labels[index]);
        EXPECT_FALSE(pages.itemIcon(index).isNull());
        EXPECT_NE(qobject_cast<CFormOptPane*>(pages.widget(index)), nullptr);
    }
    auto form = [&](int index) { return qobject_cast<CFormOptPane*>(pages.widget(index))->Form(); };
    EXPECT_NE(qobject_cast<CFormOptAlignments*>(form(0)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptSelect*>(form(1)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptCommas*>(form(2)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptParenthesis*>(form(3)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptCase*>(form(4)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptCapitalisation*>(form(5)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptComments*>(form(6)), nullptr);
    EXPECT_NE(qobject_cast<CFormOptPlsql*>(form(7)), nullptr);
    EXPECT_EQ(pages.currentIndex(), 0);
}

TEST_F(SideBarTest, DockedLeftFloatableAndHideable) {
    EXPECT_EQ(m_frame.dockWidgetArea(&bar()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(bar().windowTitle(), "Options");
    EXPECT_TRUE(bar().features().testFlag(QDockWidget::DockWidgetFloatable));
    EXPECT_TRUE(bar().features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(bar().features().testFlag(QDockWidget::DockWidgetMovable));
    // The width is the larger of 430 and the bar's preferred width. A preferred width of 380 must
    // give 430; one of 500 must give 500.
    EXPECT_EQ(bar().width(), std::max(430, bar().PreferredWidth()));
    EXPECT_GT(bar().PreferredWidth(), bar().Page("Select")->Form()->sizeHint().width());

    // "float" and "close" are the object names of the title bar's buttons. Two clicks on "float"
    // detach the bar and then dock it again.
    bar().findChild<QToolButton*>("float")->click();
    EXPECT_TRUE(bar().isFloating());
    bar().findChild<QToolButton*>("float")->click();
    EXPECT_FALSE(bar().isFloating());
    bar().findChild<QToolButton*>("close")->click();
    EXPECT_FALSE(bar().isVisible());
    // The bars' context menu brings it back.
    std::unique_ptr<QMenu> barsMenu(m_frame.createPopupMenu());
    QAction* sideBar = nullptr;
    // The entry is found by the bar's window title, "Options". Triggering it must show the closed
    // bar again.
    for (QAction* action : barsMenu->actions())
        if (action->text() == "Options") sideBar = action;
    ASSERT_NE(sideBar, nullptr);
    sideBar->trigger();
    EXPECT_TRUE(bar().isVisible());
}

// View > Side Bar is ticked exactly while the bar shows, whichever way it was hidden or shown.
TEST_F(SideBarTest, TheViewMenuHidesAndShowsTheBarAndFollowsIt) {
    // Found by menu and item text, ampersands included; the result is null if either is missing.
    QAction* item = MenuAction(m_frame, "&View", "Side &Bar");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());

    item->trigger();
    EXPECT_FALSE(bar().isVisible());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(bar().isVisible());
    EXPECT_TRUE(item->isChecked());

    // The View item must stay in step even when the bar is hidden by its own close button and
    // shown by the dock's toggle action, not only through its own trigger.
    bar().findChild<QToolButton*>("close")->click();
    EXPECT_FALSE(item->isChecked());
    bar().toggleViewAction()->trigger();
    EXPECT_TRUE(bar().isVisible());
    EXPECT_TRUE(item->isChecked());
}

// At the bar's first width every page shows its controls whole: no list is cut short, no label
// or check box clipped, and nothing scrolls sideways.
TEST_F(SideBarTest, AtTheFirstWidthEveryControlStandsWhole) {
    // Waiting for exposure gives the layouts real sizes. Without it, widths and size hints could
    // be compared before any layout ran.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
    QToolBox& pages = *bar().Pages();
    for (int index = 0; index < pages.count(); ++index) {
        SCOPED_TRACE(pages.itemText(index).toStdString());
        pages.setCurrentIndex(index);
        auto* page = qobject_cast<CFormOptPane*>(pages.widget(index));
        // Lets the newly current page lay out before its scroll bar and control widths are read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
        QList<QWidget*> controls;
        for (auto* combo : page->Form()->findChildren<QComboBox*>())
            controls.append(combo);
        for (auto* box : page->Form()->findChildren<QCheckBox*>())
            controls.append(box);
        for (auto* label : page->Form()->findChildren<QLabel*>())
            controls.append(label);
        ASSERT_FALSE(controls.isEmpty());
        // A control narrower than its size hint is drawn clipped. The failure message names the
        // object and its class so the offending control can be found.
        for (QWidget* control : controls)
            EXPECT_GE(control->width(), control->sizeHint().width())
                << control->objectName().toStdString() << " " << control->metaObject()->className();
    }
}

TEST_F(SideBarTest, TheTitleShowsTheOpenPage) {
    // The title is the first QLabel inside the custom title bar widget. It starts as "Alignments"
    // because page 0 is open.
    auto* title = bar().titleBarWidget()->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Alignments");
    openPage("Capitalisation");
    EXPECT_EQ(title->text(), "Capitalisation");
}

// A right click anywhere on the bar opens no menu.
TEST_F(SideBarTest, NoContextMenuOnTheBar) {
    bool menuShown = false;
    // If a handler opened a menu with its own event loop, sendEvent would not return until that
    // menu closed. This timer closes any popup it finds and records that one was shown.
    auto closeAnyMenu = [&menuShown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    };
    // The dock itself, its title bar and the Select form, which openPage also makes current so
    // that it is on screen.
    for (QWidget* target : {static_cast<QWidget*>(&bar()), bar().titleBarWidget(),
                            static_cast<QWidget*>(&openPage("Select"))}) {
        QTimer::singleShot(50, closeAnyMenu);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        // Waits longer than the 50 ms timer, so each target's check runs before the next event is
        // sent.
        QTest::qWait(100);
    }
    EXPECT_FALSE(menuShown);
}

// ---- every control changes what "SQL Output" shows ----

struct Step {
    // The control's label text, as FormControl looks it up in the form.
    const char* label;
    // The text passed to ChangeControl: "on" or "off", an item's text, or a number.
    const char* value;
};

struct VisibleChangeRow {
    const char* page;
    std::vector<Step> steps; // the last one is the change shown
    const char* shows;       // text that "SQL Output" holds after the last step, not before it
    const char* input = kInput;
};

// Every row must produce a visible change in "SQL Output" from the control it names.
TEST_F(SideBarTest, EveryControlChangesTheOutputVisibly) {
    const VisibleChangeRow rows[] = {
        {"Alignments",
         {{"Keyword align in select/delete/update/insert", "Left"}},
         "\nAS     (SELECT 1 x"},
        {"Alignments", {{"Autodetect left margin", "on"}}, "\n        AS (SELECT 1 x"},
        {"Select", {{"Select column list style", "Wrapped"}}, "c.name, c.city, COUNT (*) n,"},
        {"Select", {{"Select column list comma", "Before Comma With Space"}}, "\n      , c.city"},
        {"Select", {{"Align columns after Distinct", "on"}}, "\n               ,c.city"},
        {"Select", {{"From clause column list style", "Wrapped"}}, "FROM customers c, a, orders o"},
        {"Select", {{"From clause column list comma", "After Comma"}}, "FROM customers c,\n"},
        {"Select", {{"Order By clause column list style", "Wrapped"}}, "ORDER BY c.name, c.city"},
        {"Select",
         {{"Order By clause column list comma", "Before Comma With Space"}},
         "ORDER BY  c.name\n         , c.city"},
        {"Select",
         {{"Group By clause column list style", "Wrapped"}},
         "GROUP BY c.name, c.city, o.total"},
        {"Select", {{"Group By clause column list comma", "After Comma"}}, "GROUP BY c.name,\n"},
        {"Select", {{"With clause column list comma", "Before Comma"}}, "\n      ,b\n"},
        {"Select", {{"New line before AS", "off"}}, "WITH  a AS (SELECT 1 x"},
        {"Commas",
         {{"Wrapped style commas in lists", "Space before and after"}},
         "NVL (c.region , :Region)"},
        {"Commas", {{"Stacked style commas in lists", "Before Comma With Space"}}, "IN ( 'retail'"},
        {"Commas",
         {{"List length more than", "200"}},
         "IN ('retail', 'wholesale', 'online', 'partner', 'internal', 'other')"},
        {"Commas", {{"Right margin more than", "10"}}, ",NVL (c.region,\n"},
        {"Parentheses", {{"Spacing", "Space before and inside"}}, "FROM dual )"},
        {"Case", {{"When Then in same Line", "on"}}, "WHEN o.total > 1000 THEN 'big'"},
        {"Case", {{"Indent When from Case", "5"}}, "\n            WHEN o.total > 1000"},
        {"Case", {{"Indent Then from When", "5"}}, "\n              THEN 'big'"},
        {"Capitalisation", {{"Keywords", "InitCap Each Word"}}, "As (Select 1 x"},
        {"Capitalisation", {{"Functions", "InitCap"}}, "my_pkg.Score (c.id, 2)"},
        {"Capitalisation", {{"Standard functions", "Lowercase"}}, "count (*) n"},
        {"Capitalisation", {{"Bind variables", "Uppercase"}}, ":REGION"},
        {"Capitalisation", {{"Comments", "Uppercase"}}, "-- ORDERS"},
        {"Capitalisation", {{"Others", "Uppercase"}}, "AS (SELECT 1 X"},
        {"Comments", {{"Remove comments", "on"}}, "COUNT (*) n\n      ,CASE"},
        {"Comments",
         {{"Remove comments", "on"}, {"Don't remove hints", "off"}},
         "SELECT DISTINCT c.name"},
        {"Comments", {{"Before comment", "on"}}, "SELECT DISTINCT\n       /*+ first_rows */"},
        {"Comments", {{"After comment", "on"}}, "SELECT DISTINCT /*+ first_rows */\n"},
        {"Comments", {{"Like in SQL input", "off"}}, ",orders o /* current customers only */"},
        {"PL/SQL", {{"Lay out PL/SQL blocks", "off"}}, "BEGIN NULL;", kBlockInput},
        {"PL/SQL", {{"Block indentation", "2"}}, "BEGIN\n  NULL;", kBlockInput},
        {"PL/SQL",
         {{"Keep blank lines between statements", "off"}},
         "NULL;\n   COMMIT;",
         kBlockInput},
    };
    for (const VisibleChangeRow& row : rows) {
        // Only the last step is traced and judged, so every row needs at least one step.
        const Step& shown = row.steps.back();
        SCOPED_TRACE(std::string(row.page) + ": " + shown.label + " " + shown.value);
        // Each row starts from the built-in options and a Format of the same input.
        MemoryProfile profile;
        CLintaroDoc document(&profile);
        CMainFrame frame(document, m_dialogs);
        CSQLView& input = *frame.TabView()->GetView(CLintaroView::kInputLabel);
        input.setText(row.input);
        // Formats first, so the output already holds formatted text and only the option change can
        // account for a difference.
        MenuAction(frame, "Format", "&Format")->trigger();
        CFormOptPane* page = frame.OutlookBar()->Page(row.page);
        ASSERT_NE(page, nullptr);
        frame.OutlookBar()->Pages()->setCurrentWidget(page);
        CFormOptDlg& form = *page->Form();
        QString before;
        for (const Step& step : row.steps) {
            // Read before every step, so "before" ends as the output just ahead of the last step.
            // In the row "Remove comments" on, then "Don't remove hints" off, "before" already
            // lacks the comments but keeps the hint. "SELECT DISTINCT c.name" first appears only
            // when the hint goes.
            before = frame.TabView()->GetView(CLintaroView::kOutputLabel)->text();
            QWidget* control = FormControl(form, step.label);
            ASSERT_NE(control, nullptr) << step.label;
            ChangeControl(*control, step.value);
        }
        const QString after = frame.TabView()->GetView(CLintaroView::kOutputLabel)->text();
        // Three checks: the output changed, the expected text was absent before the last step, and
        // it is present after it.
        EXPECT_NE(after, before);
        EXPECT_FALSE(before.contains(row.shows)) << before.toStdString();
        EXPECT_TRUE(after.contains(row.shows)) << after.toStdString();
    }
}

// The after-step keeps what it made of "SQL Output" as the document's output: while no command
// had input to format, an option change shows that text again, over a later edit; once a command
// ran, the change formats that command's input.
TEST_F(SideBarTest, AnOptionChangeShowsTheOutputOfTheLastAfterStepOrRun) {
    CSQLView& input = *m_frame.TabView()->GetView(CLintaroView::kInputLabel);
    CSQLView& output = *m_frame.TabView()->GetView(CLintaroView::kOutputLabel);
    QWidget* alignment =
        FormControl(openPage("Alignments"), "Keyword align in select/delete/update/insert");
    ASSERT_NE(alignment, nullptr);

    // The after-step keeps one blank line of a run, as kept blank lines are.
    output.setText("  select 1\n\n\n  from dual");
    MenuAction(m_frame, "Format", "&Format")->trigger();
    EXPECT_EQ(output.text(), "select 1\n\nfrom dual");
    // A hand edit that the option change below must not keep; it redisplays the text the last
    // Format produced.
    output.setText("edited");
    ChangeControl(*alignment, "Left");
    EXPECT_EQ(output.text(), "select 1\n\nfrom dual");

    input.setText("select a from t");
    // The alignment is still "Left" from the change above, so FROM is padded to SELECT's width:
    // "FROM" plus three spaces puts "t" at column 7, as "SELECT " puts "a".
    MenuAction(m_frame, "Format", "&Format")->trigger();
    EXPECT_EQ(output.text(), "SELECT a\nFROM   t");
    output.setText("edited");
    // With "Right", the keywords end in the same column: "  FROM" is six characters, like
    // "SELECT". The output comes from formatting the input again, not from the edit.
    ChangeControl(*alignment, "Right");
    EXPECT_EQ(output.text(), "SELECT a\n  FROM t");
}

} // namespace
} // namespace lintaro
