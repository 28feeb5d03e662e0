// The side-bar page of a form.
#include "FormOptPane.h"

#include "FormOptDlg.h"

namespace lintaro {

namespace {

constexpr int kBottomGap = 5;

} // namespace

CFormOptPane::CFormOptPane(CFormOptDlg* form, QWidget* parent) : QScrollArea(parent), m_form(form) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setViewportMargins(0, 0, 0, kBottomGap);
    // The page shows the colour of buttons around and behind the form.
    setBackgroundRole(QPalette::Button);
    viewport()->setBackgroundRole(QPalette::Button);
    form->setBackgroundRole(QPalette::Button);
    form->setAutoFillBackground(true);
    setWidget(form);
}

} // namespace lintaro
