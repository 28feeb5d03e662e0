// The "Commas" page.
#include "FormOptCommas.h"

namespace lintaro {

CFormOptCommas::CFormOptCommas(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* commas = AddGrid();
    AddChoice(commas, "CCommas", "m_nSpace");
    AddChoice(commas, "CCommas", "m_nListComma");

    QGridLayout* stacked = AddGroup(tr("Stacked list style when"));
    AddNumber(stacked, "CCommas", "m_nStackedWrappedLength");
    AddNumber(stacked, "CCommas", "m_nRightMargin");
}

} // namespace lintaro
