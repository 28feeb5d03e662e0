// The "Alignments" page: keyword alignment and the detection of the left margin.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptAlignments : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptAlignments(CLintaroDoc& document, QWidget* parent = nullptr);
};

} // namespace lintaro
