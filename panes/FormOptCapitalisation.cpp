// The "Capitalisation" page.
#include "FormOptCapitalisation.h"

namespace lintaro {

CFormOptCapitalisation::CFormOptCapitalisation(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* grid = AddGrid();
    for (const char* member : {"m_nKeywords", "m_nFunctions", "m_nStFunctions", "m_nBindVars",
                               "m_nComments", "m_nOther"})
        AddChoice(grid, "CCapitalisation", member);
}

} // namespace lintaro
