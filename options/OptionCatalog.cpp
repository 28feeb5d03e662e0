// The option catalog: labels and choices as data.
#include "OptionCatalog.h"

#include <array>

namespace lintaro {

namespace {

constexpr std::array<OptionChoice, 2> kFlag{{{0, "off"}, {1, "on"}}};
constexpr std::array<OptionChoice, 2> kAlignment{{{0, "Left"}, {1, "Right"}}};
constexpr std::array<OptionChoice, 2> kListStyle{{{0, "Stacked"}, {1, "Wrapped"}}};
constexpr std::array<OptionChoice, 3> kCommaPlacement{
    {{0, "After Comma"}, {1, "Before Comma"}, {2, "Before Comma With Space"}}};
constexpr std::array<OptionChoice, 3> kWrappedCommaSpacing{
    {{1, "Space before"}, {2, "Space after"}, {3, "Space before and after"}}};
constexpr std::array<OptionChoice, 4> kParenthesisSpacing{
    {{0, "Compact"}, {1, "Space before"}, {2, "Space inside"}, {3, "Space before and inside"}}};
// The forms list "InitCap Each Word" before "No Change", though it stores the higher value.
constexpr std::array<OptionChoice, 5> kLetterCase{{{0, "Uppercase"},
                                                   {1, "Lowercase"},
                                                   {2, "InitCap"},
                                                   {4, "InitCap Each Word"},
                                                   {3, "No Change"}}};

using enum ChoiceList;

constexpr OptionDescription kOptions[] = {
    {"CParentheses", "m_nSpace", "Spacing", ParenthesisSpacing},

    {"CCommas", "m_nSpace", "Wrapped style commas in lists", WrappedCommaSpacing},
    {"CCommas", "m_nListComma", "Stacked style commas in lists", CommaPlacement},
    {"CCommas", "m_nListCommaCorrection", "Column correction of stacked list commas", None},
    {"CCommas", "m_nStackedWrappedLength", "List length more than", None},
    {"CCommas", "m_nRightMargin", "Right margin more than", None},

    {"CAlignment", "m_bRight", "Keyword align in select/delete/update/insert", Alignment},

    {"CComments", "m_bRemoveComments", "Remove comments", Flag},
    {"CComments", "m_bDontRemoveHints", "Don't remove hints", Flag},
    {"CComments", "m_bCommentsOnNewLineBefore", "Before comment", Flag},
    {"CComments", "m_bCommentsOnNewLineAfter", "After comment", Flag},
    {"CComments", "m_bCommentsOnNewLineLikeInInputSQL", "Like in SQL input", Flag},

    {"CSelect", "m_bAlignColumnsAfterDistinct", "Align columns after Distinct", Flag},
    {"CSelect", "m_nColumnListComma", "Select column list comma", CommaPlacement},
    {"CSelect", "m_nAlignColumnListCorrection", "Column correction of the select list", None},
    {"CSelect", "m_nFromListComma", "From clause column list comma", CommaPlacement},
    {"CSelect", "m_nAlignFromListCorrection", "Column correction of the from list", None},
    {"CSelect", "m_bSelectColumnListStyle", "Select column list style", ListStyle},
    {"CSelect", "m_bFromClauseStyle", "From clause column list style", ListStyle},
    {"CSelect", "m_bOrderByClauseStyle", "Order By clause column list style", ListStyle},
    {"CSelect", "m_nOrderByListComma", "Order By clause column list comma", CommaPlacement},
    {"CSelect", "m_nAlignOrderByListCorrection", "Column correction of the order-by list", None},
    {"CSelect", "m_bGroupByClauseStyle", "Group By clause column list style", ListStyle},
    {"CSelect", "m_nGroupByListComma", "Group By clause column list comma", CommaPlacement},
    {"CSelect", "m_nAlignGroupByListCorrection", "Column correction of the group-by list", None},
    {"CSelect", "m_nWithListComma", "With clause column list comma", CommaPlacement},
    {"CSelect", "m_nAlignWithListCorrection", "Column correction of the with list", None},
    {"CSelect", "m_bNewLineBeforeAsKeyword", "New line before AS", Flag},

    {"CInsert", "m_bIntoClauseStyle", "Into clause column list style", ListStyle},
    {"CInsert", "m_nIntoListComma", "Into clause column list comma", CommaPlacement},
    {"CInsert", "m_nIntoListCorrection", "Column correction of the into list", None},
    {"CInsert", "m_bValuesClauseStyle", "Values clause column list style", ListStyle},
    {"CInsert", "m_nValuesListComma", "Values clause column list comma", CommaPlacement},
    {"CInsert", "m_nValuesListCorrection", "Column correction of the values list", None},

    {"CCapitalisation", "m_nKeywords", "Keywords", LetterCase},
    {"CCapitalisation", "m_nDataTypes", "Data types", LetterCase},
    {"CCapitalisation", "m_nFunctions", "Fucntions", LetterCase},
    {"CCapitalisation", "m_nStFunctions", "Standard fucntions", LetterCase},
    {"CCapitalisation", "m_nBindVars", "Bind variables", LetterCase},
    {"CCapitalisation", "m_nComments", "Comments", LetterCase},
    {"CCapitalisation", "m_nOther", "Others", LetterCase},

    {"CCase", "m_bCaseWhenThenInSameLine", "When Then in same Line", Flag},
    {"CCase", "m_nIdentCaseFromSwitch", "Ident When from Case", None},
    {"CCase", "m_nIdentThenFromWhen", "Ident Then from When", None},

    {"CGeneral", "m_nLeftMargin", "Left margin (-1 keeps the indentation)", None},
    {"CGeneral", "m_bAutoDetectLeftMargin", "Autodetect left margin", Flag},
    {"CGeneral", "m_bStartWithStartUp", "Start with Windows Startup", Flag},
    {"CGeneral", "m_nTabSize", "Columns a tab counts in left-margin detection", None},
    {"CGeneral", "m_sStr", "Marker of stored options", None},
    {"CGeneral", "m_nHkShowZEV", "Hot key: Show Lintaro", None},
    {"CGeneral", "m_nHkFormatClipboard", "Hot key: Format Clipboard", None},
};

} // namespace

std::span<const OptionDescription> OptionDescriptions() { return kOptions; }

std::span<const OptionChoice> Choices(ChoiceList list) {
    switch (list) {
    case Flag:
        return kFlag;
    case Alignment:
        return kAlignment;
    case ListStyle:
        return kListStyle;
    case CommaPlacement:
        return kCommaPlacement;
    case WrappedCommaSpacing:
        return kWrappedCommaSpacing;
    case ParenthesisSpacing:
        return kParenthesisSpacing;
    case LetterCase:
        return kLetterCase;
    case None:
        break;
    }
    return {};
}

} // namespace lintaro
