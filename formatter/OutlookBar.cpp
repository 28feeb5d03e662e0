// The side bar.
#include "OutlookBar.h"

#include "panes/FormOptDlg.h"
#include "panes/FormOptPane.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>

namespace lintaro {

namespace {

// Spacing around the option pages inside the dock; the title label's left indent adds 2 pixels to
// it, and PreferredWidth counts it once for each side.
constexpr int kBorder = 5;

} // namespace

COutlookBar::COutlookBar(QWidget* parent)
    : QDockWidget(QString::fromLatin1(kCaption), parent), m_pages(new QToolBox(this)) {
    setObjectName(QStringLiteral("OutlookBar"));
    // The bar can be moved, floated and closed, and the title bar set below supplies the float and
    // close buttons.
    setFeatures(DockWidgetMovable | DockWidgetFloatable | DockWidgetClosable);
    m_pages->layout()->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    // The page buttons in bold, as the bar's tabs are.
    m_pages->setStyleSheet(QStringLiteral("QToolBox::tab { font-weight: bold; }"));
    setWidget(m_pages);
    // Replaces the dock's own title bar, so the caption shows the open page's label rather than
    // the dock's caption.
    setTitleBarWidget(createTitleBar());
    // Keeps the caption in step with the page the user opens.
    connect(m_pages, &QToolBox::currentChanged, this, &COutlookBar::showPageLabel);
}

// The caption shows the label of the open page, with the buttons to float and to close the bar.
// What the title bar leaves to the bar (dragging, a double click) floats and docks it.
QWidget* COutlookBar::createTitleBar() {
    auto* bar = new QWidget(this);
    m_title = new QLabel(bar);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    auto button = [this, bar](QStyle::StandardPixmap icon, const QString& tip) {
        auto* tool = new QToolButton(bar);
        tool->setIcon(style()->standardIcon(icon, nullptr, this));
        tool->setToolTip(tip);
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::NoFocus);
        return tool;
    };
    QToolButton* floatButton = button(QStyle::SP_TitleBarNormalButton, tr("Float"));
    floatButton->setObjectName(QStringLiteral("float"));
    // The same button floats a docked bar and docks a floating one.
    connect(floatButton, &QToolButton::clicked, this, [this] { setFloating(!isFloating()); });
    QToolButton* closeButton = button(QStyle::SP_TitleBarCloseButton, tr("Close"));
    closeButton->setObjectName(QStringLiteral("close"));
    connect(closeButton, &QToolButton::clicked, this, &QDockWidget::close);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(kBorder + 2, 2, 2, 2);
    layout->addWidget(m_title, 1);
    layout->addWidget(floatButton);
    layout->addWidget(closeButton);
    return bar;
}

CFormOptPane* COutlookBar::AddPage(CFormOptDlg* form, const QString& label, const QIcon& image) {
    auto* pane = new CFormOptPane(form, m_pages);
    m_pages->addItem(pane, image, label);
    // Refreshes the caption from the current index, which stays on the open page when more pages
    // are added.
    showPageLabel(m_pages->currentIndex());
    return pane;
}

// Widest form size hint, plus a scroll bar, a border on each side and the dock frame on each side.
// For example, forms 280 and 300 wide, a scroll bar of 16 and a frame of 1 give 300 + 16 + 10 + 2
// = 328. Pages that are not CFormOptPane are skipped.
int COutlookBar::PreferredWidth() const {
    int widest = 0;
    for (int index = 0; index < m_pages->count(); ++index)
        if (auto* page = qobject_cast<CFormOptPane*>(m_pages->widget(index)))
            widest = std::max(widest, page->Form()->sizeHint().width());
    return widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * kBorder +
           2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth);
}

// Returns the first page whose label matches exactly, or null when no label matches.
CFormOptPane* COutlookBar::Page(const QString& label) const {
    for (int index = 0; index < m_pages->count(); ++index)
        if (m_pages->itemText(index) == label)
            return qobject_cast<CFormOptPane*>(m_pages->widget(index));
    return nullptr;
}

void COutlookBar::showPageLabel(int index) {
    m_title->setText(m_pages->itemText(index));
}

void COutlookBar::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting the event stops it from reaching the parent widgets, so right-clicking the side
    // bar opens no context menu.
    event->accept();
}

} // namespace lintaro
