// The "Capitalisation" page.
#include "FormOptCapitalisation.h"

namespace lintaro {

CFormOptCapitalisation::CFormOptCapitalisation(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* grid = AddGrid();
    // One choice row per kind of word, top to bottom in this order. Each row stores only into its
    // own entry.
    for (OptionId option :
         {OptionId::CCapitalisation_m_nKeywords, OptionId::CCapitalisation_m_nFunctions,
          OptionId::CCapitalisation_m_nStFunctions, OptionId::CCapitalisation_m_nBindVars,
          OptionId::CCapitalisation_m_nComments, OptionId::CCapitalisation_m_nOther})
        AddChoice(grid, option);
}

} // namespace lintaro
