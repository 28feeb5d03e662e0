// The "Comments" page: removing comments, and the lines comments stand on. Hints can be kept
// only while comments are removed; the line rules apply only while they are kept.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptComments : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptComments(CLintaroDoc& document, QWidget* parent = nullptr);

protected:
    void UpdateEnabling() override;

private:
    QWidget* m_dontRemoveHints;
    QWidget* m_before;
    QWidget* m_after;
    QWidget* m_likeInInput;
};

} // namespace lintaro
