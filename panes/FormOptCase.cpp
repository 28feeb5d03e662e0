// The "Case" page.
#include "FormOptCase.h"

#include "OptionControls.h"

#include <QCheckBox>

namespace lintaro {

CFormOptCase::CFormOptCase(CLintaroDoc& document, QWidget* parent) : CFormOptDlg(document, parent) {
    QGridLayout* whenThen = AddGroup(tr("When/Then clause"));
    AddCheckBox(whenThen, OptionId::CCase_m_bCaseWhenThenInSameLine);
    AddNumber(whenThen, OptionId::CCase_m_nIdentCaseFromSwitch);
    // The THEN indentation is kept so that UpdateEnabling can follow the same-line flag.
    m_identThenFromWhen = AddNumber(whenThen, OptionId::CCase_m_nIdentThenFromWhen);
    UpdateEnabling();
}

void CFormOptCase::UpdateEnabling() {
    // With WHEN and THEN on one line, THEN has no line of its own, so its indentation is greyed
    // out. This runs after every stored change.
    m_identThenFromWhen->setEnabled(!Options().caseExpr.m_bCaseWhenThenInSameLine);
}

} // namespace lintaro
