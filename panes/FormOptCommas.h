// The "Commas" page: commas of wrapped and of stacked lists, and when a list is stacked.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptCommas : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptCommas(CLintaroDoc& document, QWidget* parent = nullptr);
};

} // namespace lintaro
