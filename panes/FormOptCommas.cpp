// The "Commas" page.
#include "FormOptCommas.h"

namespace lintaro {

CFormOptCommas::CFormOptCommas(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    // Both comma choices sit on the form itself, above the titled group. Each new grid lands below
    // the earlier ones, so rows appear in call order.
    QGridLayout* commas = AddGrid();
    AddChoice(commas, OptionId::CCommas_m_nSpace);
    AddChoice(commas, OptionId::CCommas_m_nListComma);

    QGridLayout* stacked = AddGroup(tr("Stacked list style when"));
    AddNumber(stacked, OptionId::CCommas_m_nStackedWrappedLength);
    AddNumber(stacked, OptionId::CCommas_m_nRightMargin);
}

} // namespace lintaro
