// The "PL/SQL" page.
#include "FormOptPlsql.h"

#include "OptionControls.h"

#include <QCheckBox>

namespace lintaro {

CFormOptPlsql::CFormOptPlsql(CLintaroDoc& document, QWidget* parent)
    : CFormOptDlg(document, parent) {
    QGridLayout* blocks = AddGroup(tr("Blocks"));
    AddCheckBox(blocks, OptionId::CPLSQL_m_bBlockLayout);
    // Kept so that the indentation number follows the block layout flag.
    m_indent = AddNumber(blocks, OptionId::CPLSQL_m_nIndent);

    QGridLayout* statements = AddGroup(tr("Statements"));
    // A flag of the general group, shown here under Statements.
    AddCheckBox(statements, OptionId::CGeneral_m_bKeepBlankLines);
    UpdateEnabling();
}

void CFormOptPlsql::UpdateEnabling() {
    // The indentation is disabled while blocks are not laid out.
    m_indent->setEnabled(Options().plsql.m_bBlockLayout);
}

} // namespace lintaro
