// The eight option forms offscreen: their labels, groups and item lists, the value each control
// stores, the item a stored value selects, the enabling rules, and the last command run again
// after every change.
#include "PaneTesting.h"
#include "document/EngineText.h"
#include "document/LintaroDoc.h"
#include "document/LintaroView.h"
#include "document/SQLView.h"
#include "options/Profile.h"
#include "panes/FormOptAlignments.h"
#include "panes/FormOptCapitalisation.h"
#include "panes/FormOptCase.h"
#include "panes/FormOptCommas.h"
#include "panes/FormOptComments.h"
#include "panes/FormOptParenthesis.h"
#include "panes/FormOptPlsql.h"
#include "panes/FormOptSelect.h"
#include "panes/OptionControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lintaro {
namespace {

using test::ChangeControl;
using test::FormControl;

// Input with something for every option to change: two WITH entries, DISTINCT and a hint, a
// CASE, standard and user functions, a bind variable, a line and a block comment, an IN list,
// GROUP BY and ORDER BY lists, and indentation for the margin detection.
constexpr char kInput[] = R"sql(    with a as (select 1 x from dual), b as (select 2 y from dual)
    select distinct /*+ first_rows */ c.name, c.city, count(*) n, -- orders
    case when o.total > 1000 then 'big' else 'small' end size_class,
    nvl(c.region, :Region) region, my_pkg.score(c.id, 2) score
    from customers c, a, orders o
    /* current customers only */
    where c.id = o.cust_id and c.kind in ('retail', 'wholesale', 'online', 'partner', 'internal', 'other')
    group by c.name, c.city, o.total
    order by c.name, c.city)sql";

// ---- the item lists and their values, as the forms offer them ----

struct Item {
    // The text shown in the combo box; the tests find and change items by this text.
    const char* text;
    int32_t value; // stored when the item is chosen
};

// Items in the order the combo box lists them, keyed by the kind names that ControlRow uses. The
// order is not value order: in letter case the fourth item stores 4 and the fifth stores 3, so an
// index cannot stand in for a value.
const std::map<std::string, std::vector<Item>> kLists = {
    {"alignment", {{"Left", 0}, {"Right", 1}}},
    {"list style", {{"Stacked", 0}, {"Wrapped", 1}}},
    {"comma placement", {{"After Comma", 0}, {"Before Comma", 1}, {"Before Comma With Space", 2}}},
    {"wrapped-list comma spacing",
     {{"Space before", 1}, {"Space after", 2}, {"Space before and after", 3}}},
    {"parenthesis spacing",
     {{"Compact", 0}, {"Space before", 1}, {"Space inside", 2}, {"Space before and inside", 3}}},
    {"letter case",
     {{"Uppercase", 0},
      {"Lowercase", 1},
      {"InitCap", 2},
      {"InitCap Each Word", 4},
      {"No Change", 3}}},
};

// The item a stored value selects, beyond the items' own values: anything else selects the
// first item.
struct Selection {
    // A key into kLists.
    const char* list;
    // A value stored before the form is made.
    int32_t stored;
    // The text of the item the form then shows.
    const char* shown;
};

// Traced: comma placement has values 0 to 2, so 3 and -1 show its first item. Wrapped-list spacing
// starts at value 1, so 0 also shows "Space before". Letter case 3 and 4 show their own swapped
// items, while 5 and -1 show Uppercase.
const Selection kSelections[] = {
    {"comma placement", 3, "After Comma"},
    {"comma placement", -1, "After Comma"},
    {"wrapped-list comma spacing", 0, "Space before"},
    {"wrapped-list comma spacing", 4, "Space before"},
    {"parenthesis spacing", 4, "Compact"},
    {"parenthesis spacing", -2, "Compact"},
    {"letter case", 3, "No Change"},
    {"letter case", 4, "InitCap Each Word"},
    {"letter case", 5, "Uppercase"},
    {"letter case", -1, "Uppercase"},
};

// ---- the forms ----

// One control of a form, top to bottom as the form shows them.
struct ControlRow {
    // The page name, as in kPages and MakeForm.
    const char* page;
    // The label text by which FormControl finds the control.
    const char* label;
    const char* group; // the group box around it; "" for none
    // Group and member passed to FindEntry. A page can write another group's entries, as the
    // Alignments and PL/SQL pages write CGeneral ones.
    const char* optionGroup;
    const char* member;
    const char* kind;       // an item list of kLists, "check" or "number"
    const char* needs = ""; // a check box of the page that must be on for the control to be enabled
};

// Rows in on-screen order for each page. The first test compares each page's labels with this
// order, so a row that is missing or out of place fails it.
const ControlRow kControls[] = {
    {"Alignments", "Keyword align in select/delete/update/insert", "", "CAlignment", "m_bRight",
     "alignment"},
    {"Alignments", "Autodetect left margin", "", "CGeneral", "m_bAutoDetectLeftMargin", "check"},
    {"Alignments", "Current Oracle syntax", "", "CGeneral", "m_bModernSyntax", "check"},

    {"Select", "Select column list style", "Select list", "CSelect", "m_bSelectColumnListStyle",
     "list style"},
    {"Select", "Select column list comma", "Select list", "CSelect", "m_nColumnListComma",
     "comma placement"},
    {"Select", "Align columns after Distinct", "Select list", "CSelect",
     "m_bAlignColumnsAfterDistinct", "check"},
    {"Select", "From clause column list style", "From clause/Join clause", "CSelect",
     "m_bFromClauseStyle", "list style"},
    {"Select", "From clause column list comma", "From clause/Join clause", "CSelect",
     "m_nFromListComma", "comma placement"},
    {"Select", "Order By clause column list style", "Order By clause", "CSelect",
     "m_bOrderByClauseStyle", "list style"},
    {"Select", "Order By clause column list comma", "Order By clause", "CSelect",
     "m_nOrderByListComma", "comma placement"},
    {"Select", "Group By clause column list style", "Group By clause", "CSelect",
     "m_bGroupByClauseStyle", "list style"},
    {"Select", "Group By clause column list comma", "Group By clause", "CSelect",
     "m_nGroupByListComma", "comma placement"},
    {"Select", "With clause column list comma", "With clause", "CSelect", "m_nWithListComma",
     "comma placement"},
    {"Select", "New line before AS", "With clause", "CSelect", "m_bNewLineBeforeAsKeyword",
     "check"},

    {"Commas", "Wrapped style commas in lists", "", "CCommas", "m_nSpace",
     "wrapped-list comma spacing"},
    {"Commas", "Stacked style commas in lists", "", "CCommas", "m_nListComma", "comma placement"},
    {"Commas", "List length more than", "Stacked list style when", "CCommas",
     "m_nStackedWrappedLength", "number"},
    {"Commas", "Right margin more than", "Stacked list style when", "CCommas", "m_nRightMargin",
     "number"},

    {"Parentheses", "Spacing", "", "CParentheses", "m_nSpace", "parenthesis spacing"},

    {"Case", "When Then in same Line", "When/Then clause", "CCase", "m_bCaseWhenThenInSameLine",
     "check"},
    {"Case", "Indent When from Case", "When/Then clause", "CCase", "m_nIdentCaseFromSwitch",
     "number"},
    {"Case", "Indent Then from When", "When/Then clause", "CCase", "m_nIdentThenFromWhen",
     "number"},

    {"Capitalisation", "Keywords", "", "CCapitalisation", "m_nKeywords", "letter case"},
    {"Capitalisation", "Functions", "", "CCapitalisation", "m_nFunctions", "letter case"},
    {"Capitalisation", "Standard functions", "", "CCapitalisation", "m_nStFunctions",
     "letter case"},
    {"Capitalisation", "Bind variables", "", "CCapitalisation", "m_nBindVars", "letter case"},
    {"Capitalisation", "Comments", "", "CCapitalisation", "m_nComments", "letter case"},
    {"Capitalisation", "Others", "", "CCapitalisation", "m_nOther", "letter case"},

    {"Comments", "Remove comments", "Remove", "CComments", "m_bRemoveComments", "check"},
    {"Comments", "Don't remove hints", "Remove", "CComments", "m_bDontRemoveHints", "check",
     "Remove comments"},
    {"Comments", "Before comment", "New line", "CComments", "m_bCommentsOnNewLineBefore", "check"},
    {"Comments", "After comment", "New line", "CComments", "m_bCommentsOnNewLineAfter", "check"},
    {"Comments", "Like in SQL input", "New line", "CComments", "m_bCommentsOnNewLineLikeInInputSQL",
     "check"},

    {"PL/SQL", "Lay out PL/SQL blocks", "Blocks", "CPLSQL", "m_bBlockLayout", "check"},
    {"PL/SQL", "Block indentation", "Blocks", "CPLSQL", "m_nIndent", "number"},
    {"PL/SQL", "Keep blank lines between statements", "Statements", "CGeneral",
     "m_bKeepBlankLines", "check"},
};

// Every page that MakeForm can build; ControlRow.page uses the same names.
const char* const kPages[] = {"Alignments", "Select",         "Commas",   "Parentheses",
                              "Case",       "Capitalisation", "Comments", "PL/SQL"};

// Builds the form for a page name, bound to the given document; any other name throws
// invalid_argument carrying that name.
std::unique_ptr<CFormOptDlg> MakeForm(const std::string& page, CLintaroDoc& document) {
    if (page == "Alignments") return std::make_unique<CFormOptAlignments>(document);
    if (page == "Select") return std::make_unique<CFormOptSelect>(document);
    if (page == "Commas") return std::make_unique<CFormOptCommas>(document);
    if (page == "Parentheses") return std::make_unique<CFormOptParenthesis>(document);
    if (page == "Case") return std::make_unique<CFormOptCase>(document);
    if (page == "Capitalisation") return std::make_unique<CFormOptCapitalisation>(document);
    if (page == "Comments") return std::make_unique<CFormOptComments>(document);
    if (page == "PL/SQL") return std::make_unique<CFormOptPlsql>(document);
    throw std::invalid_argument(page);
}

// What a user sets a control to, one change after another, each a change: every other item of a
// list and then the one shown, a check box over and back, numbers typed and the edit cleared.
std::vector<QString> ChangesOf(const ControlRow& row, QWidget& control) {
    // Copied into a std::string so the comparisons below match text, not pointer values.
    const std::string kind = row.kind;
    if (kind == "check") {
        const bool on = static_cast<QCheckBox&>(control).isChecked();
        // A check box is flipped and then flipped back. Each change differs from the state before
        // it, and the box ends as it was found.
        return {on ? "off" : "on", on ? "on" : "off"};
    }
    // Types 7, then clears the edit, which stores 0, then types 12.
    if (kind == "number") return {"7", "", "12"};
    const std::vector<Item>& items = kLists.at(kind);
    const int shown = static_cast<QComboBox&>(control).currentIndex();
    std::vector<QString> changes;
    for (size_t step = 1; step <= items.size(); ++step)
        changes.push_back(items[(shown + step) % items.size()].text);
    return changes;
}

// The value a change stores.
int32_t StoredBy(const ControlRow& row, const QString& change) {
    const std::string kind = row.kind;
    // A check box stores 1 for on and 0 for off. A number stores toInt, which gives 0 for empty
    // text. A list stores the value of the item with that text, and unknown text throws.
    if (kind == "check") return change == "on" ? 1 : 0;
    if (kind == "number") return change.toInt();
    for (const Item& item : kLists.at(kind))
        if (change == item.text) return item.value;
    throw std::invalid_argument(change.toStdString());
}

// Each test gets a fresh in-memory profile, a document on it and a view on the document, with
// kInput in the input pane and nothing run yet.
class FormOptTest : public testing::Test {
protected:
    FormOptTest() : m_document(&m_profile), m_view(m_document) { input().setText(kInput); }

    CSQLView& input() { return *m_view.GetView(CLintaroView::kInputLabel); }
    CSQLView& output() { return *m_view.GetView(CLintaroView::kOutputLabel); }
    // The set held by the document's parser. The forms write into it, so stored() and store() act
    // on what a control shows.
    COptions& options() { return m_document.Parser().Options(); }
    int32_t stored(const ControlRow& row) {
        // The entry is dereferenced as found, so each row must name an entry the set has.
        // EntryValue gives it as an int32_t whatever its kind.
        return EntryValue(*options().FindEntry(row.optionGroup, row.member));
    }
    void store(const ControlRow& row, int32_t value) {
        StoreEntryValue(*options().FindEntry(row.optionGroup, row.member), value);
    }

    // The caller owns the form; it is shown before being returned and goes away with the pointer.
    std::unique_ptr<CFormOptDlg> form(const std::string& page) {
        auto made = MakeForm(page, m_document);
        made->show();
        return made;
    }
    // Throws with the label instead of returning null, so a wrong label fails the test with its
    // name.
    QWidget& control(QWidget& form, const char* label) {
        QWidget* found = FormControl(form, label);
        if (!found) throw std::invalid_argument(std::string("no control ") + label);
        return *found;
    }

    // Runs each change of the row's control on the form, with what it needs switched on around
    // them, and checks after each.
    void changeEach(QWidget& shown, const ControlRow& row,
                    const std::function<void(const QString& change)>& check) {
        // An empty needs means no prerequisite. Otherwise that check box is switched on first so
        // the control is enabled, and switched off again after the last change.
        if (*row.needs) ChangeControl(control(shown, row.needs), "on");
        QWidget& changed = control(shown, row.label);
        for (const QString& change : ChangesOf(row, changed)) {
            SCOPED_TRACE(change.toStdString());
            ChangeControl(changed, change);
            // After each single change the set already holds the value that change stores, before
            // check runs.
            EXPECT_EQ(stored(row), StoredBy(row, change));
            check(change);
        }
        if (*row.needs) ChangeControl(control(shown, row.needs), "off");
    }

    // What a command of that mode makes of the input with the document's options now.
    QString expectedRun(FormatMode mode, const QString& text = kInput) {
        // Runs the engine directly on the text in engine form, with the set as it is now, and
        // converts the result back. The default text is kInput, which is the last command's input
        // in these tests.
        return FromEngineText(FormatSql(ToEngineText(text), mode, options()).text);
    }

    // Declared in construction order. The constructor hands m_document the profile's address and
    // m_view the document, so these three must stay in this order.
    MemoryProfile m_profile;
    CLintaroDoc m_document;
    CLintaroView m_view;
};

// ---- what the forms show ----

TEST_F(FormOptTest, EachPageShowsItsControlsWithLabelsGroupsAndItems) {
    // For each page, each row's control must exist with its group title and its items in kLists
    // order. Check boxes and number edits have no kLists entry, so they expect no items.
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        auto shown = form(page);
        QStringList expected;
        for (const ControlRow& row : kControls) {
            if (std::string(row.page) != page) continue;
            SCOPED_TRACE(row.label);
            expected.append(row.label);
            QWidget& shownControl = control(*shown, row.label);
            EXPECT_EQ(test::GroupTitle(shownControl), row.group);
            QStringList items;
            if (kLists.count(row.kind))
                for (const Item& item : kLists.at(row.kind))
                    items.append(item.text);
            EXPECT_EQ(test::Items(shownControl), items);
        }
        // The form's own label list must equal the page's rows in order, so the form has no
        // labelled control beyond kControls.
        EXPECT_EQ(test::ControlLabels(*shown), expected);
    }
}

TEST_F(FormOptTest, NumberEditsTakeDigitsOnly) {
    auto commas = form("Commas");
    auto& edit = static_cast<QLineEdit&>(control(*commas, "List length more than"));
    edit.selectAll();
    // The minus sign, letter, space and point are refused, leaving 123, which is stored as typed.
    QTest::keyClicks(&edit, "-1a2 3.");
    EXPECT_EQ(edit.text(), "123");
    EXPECT_EQ(options().commas.m_nStackedWrappedLength, 123);
}

TEST_F(FormOptTest, EveryStoredValueShowsItsItem) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.label);
        const std::string kind = row.kind;
        if (kind == "number") {
            // Each value is stored and then a new form is made, since a form shows the stored
            // value when it is built. 4000 is shown as it is, even on edits where typing could not
            // reach it.
            for (int32_t value : {0, 35, 4000}) {
                store(row, value);
                auto shown = form(row.page);
                EXPECT_EQ(static_cast<QLineEdit&>(control(*shown, row.label)).text(),
                          QString::number(value));
            }
        } else if (kind == "check") {
            for (int32_t value : {0, 1}) {
                store(row, value);
                auto shown = form(row.page);
                EXPECT_EQ(static_cast<QCheckBox&>(control(*shown, row.label)).isChecked(),
                          value == 1);
            }
        } else {
            // Each item's own value must select that item, the swapped letter-case pair included.
            for (const Item& item : kLists.at(kind)) {
                store(row, item.value);
                auto shown = form(row.page);
                EXPECT_EQ(static_cast<QComboBox&>(control(*shown, row.label)).currentText(),
                          item.text);
            }
        }
    }
}

TEST_F(FormOptTest, AnUnlistedStoredValueShowsTheFirstItem) {
    for (const Selection& selection : kSelections) {
        // Every control whose list matches the selection's list is tried.
        for (const ControlRow& row : kControls) {
            if (std::string(row.kind) != selection.list) continue;
            SCOPED_TRACE(std::string(row.label) + " = " + std::to_string(selection.stored));
            store(row, selection.stored);
            auto shown = form(row.page);
            EXPECT_EQ(static_cast<QComboBox&>(control(*shown, row.label)).currentText(),
                      selection.shown);
        }
    }
}

// ---- what a change does ----

TEST_F(FormOptTest, BeforeAnyCommandAChangeIsStoredAndTheOutputStaysEmpty) {
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.label);
        auto shown = form(row.page);
        // With no previous command a change only stores its value; nothing is formatted into the
        // output.
        changeEach(*shown, row, [this](const QString&) { EXPECT_EQ(output().text(), ""); });
    }
}

// After Format every change formats the last input again, after Capitalise it capitalises it
// again; "SQL Output" takes the result and stays behind the tab in front.
TEST_F(FormOptTest, EveryChangeRunsTheLastCommandAgain) {
    for (FormatMode mode : {FormatMode::Format, FormatMode::Capitalise}) {
        // Runs one command so the view has a last command and mode, then brings the input tab to
        // the front.
        mode == FormatMode::Format ? m_view.Format() : m_view.Capitalise();
        m_view.setCurrentIndex(m_view.GetTabIndex(CLintaroView::kInputLabel));
        for (const ControlRow& row : kControls) {
            SCOPED_TRACE(std::string(row.label) +
                         (mode == FormatMode::Capitalise ? " after Capitalise" : " after Format"));
            auto shown = form(row.page);
            // Spies on the form's signal to count the reruns for each change.
            QSignalSpy runs(shown.get(), &CFormOptDlg::optionChanged);
            changeEach(*shown, row, [&](const QString&) {
                // After each change the output must equal a fresh run of the same mode on kInput
                // with the changed options. There must be at least one signal per change, and the
                // count is cleared for the next.
                EXPECT_EQ(output().text(), expectedRun(mode));
                EXPECT_GE(runs.count(), 1);
                runs.clear();
            });
            // The rerun fills the output without bringing its tab forward, and the last mode is
            // unchanged.
            EXPECT_EQ(m_view.currentIndex(), m_view.GetTabIndex(CLintaroView::kInputLabel));
            EXPECT_EQ(m_document.LastMode(), mode);
        }
    }
}

TEST_F(FormOptTest, TheLastCommandsInputIsFormattedNotTheEditedOne) {
    m_view.Format();
    // Edited after Format; the rerun must still take kInput, the text the command ran on.
    input().setText("select edited from t");
    auto parentheses = form("Parentheses");
    ChangeControl(control(*parentheses, "Spacing"), "Compact");
    EXPECT_EQ(output().text(), expectedRun(FormatMode::Format));
    // COUNT(*) comes from kInput, so its presence and the absence of "edited" show which text was
    // formatted.
    EXPECT_TRUE(output().text().contains("COUNT(*)"));
    EXPECT_FALSE(output().text().contains("edited"));
}

// A digit that would make a number above the option's range is not taken.
TEST_F(FormOptTest, NumberEditsOfferOnlyTheirOptionsRange) {
    // Each row holds the page, the label, the keys typed over a selection, the text left in the
    // edit, and how to read the option back.
    const struct {
        const char* page;
        const char* label;
        const char* typed;
        const char* shown;
        int32_t (*stored)(const COptions&);
    } rows[] = {
        {"Case", "Indent When from Case", "1001", "100",
         [](const COptions& o) { return o.caseExpr.m_nIdentCaseFromSwitch; }},
        {"Case", "Indent Then from When", "1000", "1000",
         [](const COptions& o) { return o.caseExpr.m_nIdentThenFromWhen; }},
        {"Commas", "List length more than", "99999999999", "999999999",
         [](const COptions& o) { return o.commas.m_nStackedWrappedLength; }},
        {"Commas", "Right margin more than", "2147483647", "2147483647",
         [](const COptions& o) { return o.commas.m_nRightMargin; }},
        {"PL/SQL", "Block indentation", "17", "1",
         [](const COptions& o) { return o.plsql.m_nIndent; }},
    };
    // Traced: for 1001 the edit keeps 100, since a final 1 would pass the case indent's highest
    // value; 1000 itself is taken. Of eleven nines it keeps nine, as a tenth would pass INT32_MAX,
    // and 2147483647 is exactly INT32_MAX. For 17 it keeps 1, because 17 is above the block
    // indentation's range.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        auto shown = form(row.page);
        auto& edit = static_cast<QLineEdit&>(control(*shown, row.label));
        edit.selectAll();
        QTest::keyClicks(&edit, row.typed);
        EXPECT_EQ(edit.text(), row.shown);
        // The option holds exactly the number the edit shows.
        EXPECT_EQ(row.stored(options()), QString(row.shown).toInt());
    }
}

TEST_F(FormOptTest, TypingTwelveStoresOneThenTwelveAndRunsTwice) {
    m_view.Format();
    auto caseForm = form("Case");
    auto& edit = static_cast<QLineEdit&>(control(*caseForm, "Indent When from Case"));
    edit.selectAll();
    // Counts reruns; each keystroke is a change of its own.
    QSignalSpy runs(caseForm.get(), &CFormOptDlg::optionChanged);

    // The first key replaces the selected text, storing 1 and rerunning at once.
    QTest::keyClick(&edit, Qt::Key_1);
    EXPECT_EQ(options().caseExpr.m_nIdentCaseFromSwitch, 1);
    EXPECT_EQ(output().text(), expectedRun(FormatMode::Format));
    // With an indent of 1, WHEN sits 8 spaces in. After the second key it sits 19 in, 11 further,
    // matching the indent's rise from 1 to 12.
    EXPECT_TRUE(output().text().contains("\n        WHEN o.total"))
        << output().text().toStdString();

    QTest::keyClick(&edit, Qt::Key_2);
    EXPECT_EQ(options().caseExpr.m_nIdentCaseFromSwitch, 12);
    EXPECT_EQ(output().text(), expectedRun(FormatMode::Format));
    EXPECT_TRUE(output().text().contains("\n                   WHEN o.total"))
        << output().text().toStdString();
    // Exactly two reruns, one per keystroke.
    EXPECT_EQ(runs.count(), 2);
}

TEST_F(FormOptTest, ClearingANumberEditStoresZeroAtOnce) {
    auto commas = form("Commas");
    auto& edit = static_cast<QLineEdit&>(control(*commas, "List length more than"));
    // The default is 50; backspacing from the end gives 5 and then an empty edit.
    ASSERT_EQ(options().commas.m_nStackedWrappedLength, 50);
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(options().commas.m_nStackedWrappedLength, 5);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "");
    // The empty edit stores 0 straight away, which matches what StoredBy assumes for a cleared
    // edit.
    EXPECT_EQ(options().commas.m_nStackedWrappedLength, 0);
}

TEST_F(FormOptTest, TheRightMarginEditWritesTheCommasThreshold) {
    m_view.Format();
    auto commas = form("Commas");
    // This edit sets the unstored m_nRightMargin. After the rerun with 10, the output breaks the
    // line after the NVL call's first argument.
    ChangeControl(control(*commas, "Right margin more than"), "10");
    EXPECT_EQ(options().commas.m_nRightMargin, 10);
    EXPECT_TRUE(output().text().contains(",NVL (c.region,\n")) << output().text().toStdString();
}

// "No Change" is the last item but stores 3; "InitCap Each Word" before it stores 4.
TEST_F(FormOptTest, TheLetterCaseListsLastTwoItemsStoreSwappedValues) {
    auto capitalisation = form("Capitalisation");
    QWidget& keywords = control(*capitalisation, "Keywords");
    // Chosen by text: No Change sits at index 4 but stores 3, and InitCap Each Word sits at index
    // 3 but stores 4.
    ChangeControl(keywords, "No Change");
    EXPECT_EQ(options().capitalisation.m_nKeywords, 3);
    EXPECT_EQ(static_cast<QComboBox&>(keywords).currentIndex(), 4);
    ChangeControl(keywords, "InitCap Each Word");
    EXPECT_EQ(options().capitalisation.m_nKeywords, 4);
    EXPECT_EQ(static_cast<QComboBox&>(keywords).currentIndex(), 3);
}

TEST_F(FormOptTest, AnEmptyResultLeavesTheOutputAsItIs) {
    // Blank input formats to nothing; the output text is then set by hand.
    input().setText("   ");
    m_view.Format();
    output().setText("kept");
    auto alignments = form("Alignments");
    ChangeControl(control(*alignments, "Keyword align in select/delete/update/insert"), "Left");
    // The rerun's empty result does not overwrite the output.
    EXPECT_EQ(output().text(), "kept");
}

TEST_F(FormOptTest, TheOutputKeepsItsCaretLine) {
    m_view.Format();
    // The caret is placed after Format; the rerun after the list-style change must put it back at
    // the same line and column.
    output().setCursorPosition(20, 3);
    auto select = form("Select");
    ChangeControl(control(*select, "Order By clause column list style"), "Wrapped");
    int line, index;
    output().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 20);
    EXPECT_EQ(index, 3);
}

// Scrolling a long page with the wheel never changes an option it passes over.
TEST_F(FormOptTest, TheWheelOverAListWithoutTheFocusChangesNothing) {
    auto parentheses = form("Parentheses");
    auto& spacing = static_cast<QComboBox&>(control(*parentheses, "Spacing"));
    // The combo box has no focus, as on a page being scrolled.
    ASSERT_FALSE(spacing.hasFocus());
    // Three wheel notches, down, up and down, over the box's point (5, 5), given in both local and
    // global coordinates.
    for (int delta : {-120, 120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), spacing.mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&spacing, &wheel);
    }
    // The default item and its value 1 stay.
    EXPECT_EQ(spacing.currentText(), "Space before");
    EXPECT_EQ(options().parentheses.m_nSpace, 1);
}

// ---- enabling rules ----

struct EnablingRow {
    const char* page;
    const char* label; // the control changed
    // The text passed to ChangeControl for the changed control.
    const char* value;
    // Labels that must be enabled, then labels that must be disabled, after the change; labels not
    // named may be either.
    std::vector<const char*> enabled;
    std::vector<const char*> disabled;
};

TEST_F(FormOptTest, EnablingRules) {
    // Rows run in order on forms kept open, so each starts from the states left by the rows before
    // it. Setting a list style to Wrapped disables only that list's own comma control, and Stacked
    // enables it again. Turning Remove comments on enables Don't remove hints and disables the
    // new-line options.
    const EnablingRow rows[] = {
        {"Select",
         "Select column list style",
         "Wrapped",
         {"From clause column list comma"},
         {"Select column list comma", "Align columns after Distinct"}},
        {"Select",
         "Select column list style",
         "Stacked",
         {"Select column list comma", "Align columns after Distinct"},
         {}},
        {"Select",
         "From clause column list style",
         "Wrapped",
         {},
         {"From clause column list comma"}},
        {"Select",
         "From clause column list style",
         "Stacked",
         {"From clause column list comma"},
         {}},
        {"Select",
         "Order By clause column list style",
         "Wrapped",
         {"Group By clause column list comma"},
         {"Order By clause column list comma"}},
        {"Select",
         "Order By clause column list style",
         "Stacked",
         {"Order By clause column list comma"},
         {}},
        {"Select",
         "Group By clause column list style",
         "Wrapped",
         {"Order By clause column list comma"},
         {"Group By clause column list comma"}},
        {"Select",
         "Group By clause column list style",
         "Stacked",
         {"Group By clause column list comma"},
         {}},
        {"Case",
         "When Then in same Line",
         "on",
         {"Indent When from Case"},
         {"Indent Then from When"}},
        {"Case", "When Then in same Line", "off", {"Indent Then from When"}, {}},
        {"Comments",
         "Remove comments",
         "on",
         {"Don't remove hints"},
         {"Before comment", "After comment", "Like in SQL input"}},
        {"Comments",
         "Remove comments",
         "off",
         {"Before comment", "After comment", "Like in SQL input"},
         {"Don't remove hints"}},
        {"PL/SQL",
         "Lay out PL/SQL blocks",
         "off",
         {"Keep blank lines between statements"},
         {"Block indentation"}},
        {"PL/SQL", "Lay out PL/SQL blocks", "on", {"Block indentation"}, {}},
    };
    // One form per page, kept for the whole test so changes carry over from row to row.
    std::map<std::string, std::unique_ptr<CFormOptDlg>> forms;
    for (const char* page : {"Select", "Case", "Comments", "PL/SQL"})
        forms[page] = form(page);
    for (const EnablingRow& row : rows) {
        SCOPED_TRACE(std::string(row.label) + " " + row.value);
        QWidget& shown = *forms[row.page];
        ChangeControl(control(shown, row.label), row.value);
        for (const char* label : row.enabled)
            EXPECT_TRUE(control(shown, label).isEnabled()) << label;
        for (const char* label : row.disabled)
            EXPECT_FALSE(control(shown, label).isEnabled()) << label;
    }
}

// The rules hold from the start, for the stored values.
TEST_F(FormOptTest, EnablingRulesHoldWhenAFormIsMade) {
    // Set before the forms are built, so the forms read these values at construction.
    options().select.m_bSelectColumnListStyle = true;
    options().select.m_bGroupByClauseStyle = true;
    options().caseExpr.m_bCaseWhenThenInSameLine = true;
    auto select = form("Select");
    EXPECT_FALSE(control(*select, "Select column list comma").isEnabled());
    EXPECT_FALSE(control(*select, "Align columns after Distinct").isEnabled());
    // The From clause style was not changed, so its comma list stays enabled.
    EXPECT_TRUE(control(*select, "From clause column list comma").isEnabled());
    EXPECT_FALSE(control(*select, "Group By clause column list comma").isEnabled());
    auto caseForm = form("Case");
    EXPECT_FALSE(control(*caseForm, "Indent Then from When").isEnabled());
    auto comments = form("Comments");
    // Remove comments is stored as 0 by default, so hints are disabled and the new-line options
    // enabled.
    EXPECT_FALSE(control(*comments, "Don't remove hints").isEnabled());
    EXPECT_TRUE(control(*comments, "Before comment").isEnabled());
    // Turning block layout off before the PL/SQL form is made leaves its indentation disabled.
    options().plsql.m_bBlockLayout = false;
    auto plsql = form("PL/SQL");
    EXPECT_FALSE(control(*plsql, "Block indentation").isEnabled());
}

// ---- keys ----

// Records the keys that reach it from the form inside.
class KeyRecorder : public QWidget {
public:
    QList<int> keys;

protected:
    // Qt passes a key press that a child does not accept on to its parent, so any key the form
    // lets through ends up here.
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

TEST_F(FormOptTest, EnterAndEscapeDoNothingInAForm) {
    KeyRecorder host;
    // The layout and the form added to it become children of host, which deletes them.
    auto* layout = new QVBoxLayout(&host);
    auto* commas = new CFormOptCommas(m_document);
    layout->addWidget(commas);
    host.show();
    // Saved to show that the keys change no option.
    const int32_t length = options().commas.m_nStackedWrappedLength;
    for (const char* label : {"Wrapped style commas in lists", "List length more than"})
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QWidget& target = control(*commas, label);
            // Return, Enter and Escape on a list and on a number edit: the form stays visible, and
            // none of the keys reaches the host.
            QTest::keyClick(&target, key);
            EXPECT_TRUE(commas->isVisible());
        }
    EXPECT_TRUE(host.keys.isEmpty());
    EXPECT_EQ(options().commas.m_nStackedWrappedLength, length);
    // No command has run, and the keys start none.
    EXPECT_EQ(output().text(), "");
}

} // namespace
} // namespace lintaro
