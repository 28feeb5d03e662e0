// The "Parentheses" page: spaces before and inside parentheses.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptParenthesis : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptParenthesis(CLintaroDoc& document, QWidget* parent = nullptr);
};

} // namespace lintaro
