// The "Capitalisation" page: the letter case of each kind of word.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptCapitalisation : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptCapitalisation(CLintaroDoc& document, QWidget* parent = nullptr);
};

} // namespace lintaro
