// A page of the side bar that hosts one option form: the form takes the page's width and its
// height less a small bottom gap, and scrolls when the page is smaller than the form needs.
#pragma once

#include <QScrollArea>

namespace lintaro {

class CFormOptDlg;

class CFormOptPane : public QScrollArea {
    Q_OBJECT
public:
    // The pane takes the form as its child.
    explicit CFormOptPane(CFormOptDlg* form, QWidget* parent = nullptr);

    CFormOptDlg* Form() const { return m_form; }

private:
    CFormOptDlg* m_form;
};

} // namespace lintaro
