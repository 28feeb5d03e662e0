// The "Parentheses" page.
#include "FormOptParenthesis.h"

namespace lintaro {

CFormOptParenthesis::CFormOptParenthesis(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    AddChoice(AddGrid(), "CParentheses", "m_nSpace");
}

} // namespace lintaro
