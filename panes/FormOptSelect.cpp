// The "Select" page.
#include "FormOptSelect.h"

#include "OptionControls.h"

#include <QCheckBox>

namespace lintaro {

CFormOptSelect::CFormOptSelect(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* select = AddGroup(tr("Select list"));
    // Each style is a flag offered as a choice. EntryValue reads it as 0 or 1, and StoreEntryValue
    // stores any non-zero item value as true.
    AddChoice(select, OptionId::CSelect_m_bSelectColumnListStyle);
    // The comma choices are kept so that UpdateEnabling can disable each one while its list's
    // style flag is set.
    m_columnListComma = AddChoice(select, OptionId::CSelect_m_nColumnListComma);
    // The alignment after DISTINCT follows the select-list style, like that list's comma choice.
    m_alignColumnsAfterDistinct =
        AddCheckBox(select, OptionId::CSelect_m_bAlignColumnsAfterDistinct);

    QGridLayout* from = AddGroup(tr("From clause/Join clause"));
    AddChoice(from, OptionId::CSelect_m_bFromClauseStyle);
    m_fromListComma = AddChoice(from, OptionId::CSelect_m_nFromListComma);

    QGridLayout* orderBy = AddGroup(tr("Order By clause"));
    AddChoice(orderBy, OptionId::CSelect_m_bOrderByClauseStyle);
    m_orderByListComma = AddChoice(orderBy, OptionId::CSelect_m_nOrderByListComma);

    QGridLayout* groupBy = AddGroup(tr("Group By clause"));
    AddChoice(groupBy, OptionId::CSelect_m_bGroupByClauseStyle);
    m_groupByListComma = AddChoice(groupBy, OptionId::CSelect_m_nGroupByListComma);

    QGridLayout* with = AddGroup(tr("With clause"));
    // The WITH list has no style flag here, so its comma choice and the AS flag are never
    // disabled.
    AddChoice(with, OptionId::CSelect_m_nWithListComma);
    AddCheckBox(with, OptionId::CSelect_m_bNewLineBeforeAsKeyword);

    UpdateEnabling();
}

void CFormOptSelect::UpdateEnabling() {
    // Read from the stored options after every change. Setting the FROM style, for example,
    // disables only the FROM comma choice, and clearing it enables that choice again.
    const COptions::CSelect& select = Options().select;
    m_columnListComma->setEnabled(!select.m_bSelectColumnListStyle);
    m_alignColumnsAfterDistinct->setEnabled(!select.m_bSelectColumnListStyle);
    m_fromListComma->setEnabled(!select.m_bFromClauseStyle);
    m_orderByListComma->setEnabled(!select.m_bOrderByClauseStyle);
    m_groupByListComma->setEnabled(!select.m_bGroupByClauseStyle);
}

} // namespace lintaro
