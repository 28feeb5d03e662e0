// The "Alignments" page.
#include "FormOptAlignments.h"

namespace lintaro {

CFormOptAlignments::CFormOptAlignments(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* grid = AddGrid();
    AddChoice(grid, "CAlignment", "m_bRight");
    AddCheckBox(grid, "CGeneral", "m_bAutoDetectLeftMargin");
}

} // namespace lintaro
