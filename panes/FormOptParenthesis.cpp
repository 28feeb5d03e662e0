// The "Parentheses" page.
#include "FormOptParenthesis.h"

namespace lintaro {

CFormOptParenthesis::CFormOptParenthesis(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    // A single choice in an untitled grid; the page has no enabling rules.
    AddChoice(AddGrid(), OptionId::CParentheses_m_nSpace);
}

} // namespace lintaro
