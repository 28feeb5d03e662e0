// The "Select" page: style and comma placement of the lists of select, from, order by, group by
// and with clauses. A list's comma placement can be chosen only while the list is stacked.
#pragma once

#include "FormOptDlg.h"

namespace lintaro {

class CFormOptSelect : public CFormOptDlg {
    Q_OBJECT
public:
    explicit CFormOptSelect(CLintaroDoc& document, QWidget* parent = nullptr);

protected:
    void UpdateEnabling() override;

private:
    QWidget* m_columnListComma;
    QWidget* m_alignColumnsAfterDistinct;
    QWidget* m_fromListComma;
    QWidget* m_orderByListComma;
    QWidget* m_groupByListComma;
};

} // namespace lintaro
