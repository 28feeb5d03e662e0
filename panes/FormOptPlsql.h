// The "PL/SQL" page: scripts and PL/SQL units laid out as blocks, the indentation of a block
// level, and the blank lines kept between statements. The indentation applies only while blocks
// are laid out.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptPlsql : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptPlsql(CLintaroDoc& document, QWidget* parent = nullptr);

protected:
    void UpdateEnabling() override;

private:
    QWidget* m_indent;
};

} // namespace lintaro
