// The "Case" page: the lines and indentation of WHEN and THEN in CASE expressions. THEN has an
// indentation of its own only while it starts a line of its own.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptCase : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptCase(CLintaroDoc& document, QWidget* parent = nullptr);

protected:
    void UpdateEnabling() override;

private:
    QWidget* m_identThenFromWhen;
};

} // namespace lintaro
