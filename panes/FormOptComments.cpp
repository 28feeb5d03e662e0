// The "Comments" page.
#include "FormOptComments.h"

#include <QCheckBox>

namespace lintaro {

CFormOptComments::CFormOptComments(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* remove = AddGroup(tr("Remove"));
    AddCheckBox(remove, OptionId::CComments_m_bRemoveComments);
    // Kept so that hints can be enabled only while comments are removed.
    m_dontRemoveHints = AddCheckBox(remove, OptionId::CComments_m_bDontRemoveHints);

    QGridLayout* newLine = AddGroup(tr("New line"));
    // The three line rules are kept so that they can be disabled together while comments are
    // removed.
    m_before = AddCheckBox(newLine, OptionId::CComments_m_bCommentsOnNewLineBefore);
    m_after = AddCheckBox(newLine, OptionId::CComments_m_bCommentsOnNewLineAfter);
    m_likeInInput = AddCheckBox(newLine, OptionId::CComments_m_bCommentsOnNewLineLikeInInputSQL);

    UpdateEnabling();
}

void CFormOptComments::UpdateEnabling() {
    // The stored option is read, not the check box. With removal off, the hints box is greyed and
    // the three line rules are enabled; ticking removal swaps this at once.
    const bool remove = Options().comments.m_bRemoveComments;
    m_dontRemoveHints->setEnabled(remove);
    for (QWidget* control : {m_before, m_after, m_likeInInput})
        control->setEnabled(!remove);
}

} // namespace lintaro
