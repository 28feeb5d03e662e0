// The "Alignments" page.
#include "FormOptAlignments.h"

namespace lintaro {

CFormOptAlignments::CFormOptAlignments(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    // All three rows go into one grid with no title. The two flags are check boxes spanning both
    // columns, and the page has no enabling rules.
    QGridLayout* grid = AddGrid();
    AddChoice(grid, OptionId::CAlignment_m_bRight);
    AddCheckBox(grid, OptionId::CGeneral_m_bAutoDetectLeftMargin);
    AddCheckBox(grid, OptionId::CGeneral_m_bModernSyntax);
}

} // namespace lintaro
