// The "Case" page.
#include "FormOptCase.h"

#include "OptionControls.h"

#include <QCheckBox>

namespace lintaro {

CFormOptCase::CFormOptCase(CLintaroDoc& document, QWidget* parent) : CFormOptDlg(document, parent) {
    QGridLayout* whenThen = AddGroup(tr("When/Then clause"));
    AddCheckBox(whenThen, "CCase", "m_bCaseWhenThenInSameLine");
    AddNumber(whenThen, "CCase", "m_nIdentCaseFromSwitch");
    m_identThenFromWhen = AddNumber(whenThen, "CCase", "m_nIdentThenFromWhen");
    UpdateEnabling();
}

void CFormOptCase::UpdateEnabling() {
    m_identThenFromWhen->setEnabled(!Options().caseExpr.m_bCaseWhenThenInSameLine);
}

} // namespace lintaro
