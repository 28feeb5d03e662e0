// The about box.
#include "AboutDlg.h"

#include "Label.h"
#include "LinkButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lintaro {

namespace {

// Resource path of the logo, read through the Qt resource system's ':' prefix.
constexpr char kLogo[] = ":/lintaro/logo.png";
// The logo row's fixed height is taken from this size.
const QSize kLogoSize(203, 44);

} // namespace

// The widgets must exist before OnInitDialog fills them, so the two calls keep this order.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    createControls();
    OnInitDialog();
}

void CAboutDlg::createControls() {
    setWindowTitle(tr("About Lintaro"));
    // Removes the title bar's '?' button that Qt can add to dialogs.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_logoView = new QLabel(this);
    m_logoView->setFixedHeight(kLogoSize.height());
    m_logoView->setAlignment(Qt::AlignCenter);

    auto* frame = new QGroupBox(this);
    // This text is a placeholder: OnInitDialog replaces it with the version the program is built
    // with.
    m_version = new CLabel(QStringLiteral("Version 1.0"), frame);
    m_web = new LinkButton(frame);
    m_sales = new LinkButton(frame);
    m_support = new LinkButton(frame);
    m_ok = new QPushButton(tr("OK"), frame);
    // OK is the default button, so Enter closes the box through accept.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* links = new QGridLayout;
    links->setColumnMinimumWidth(0, 60);
    links->setHorizontalSpacing(16);
    // Each row has a translated caption in column 0, which is at least 60 pixels wide, and its
    // link button left-aligned in column 1.
    const std::pair<const char*, LinkButton*> rows[] = {
        {"Web", m_web}, {"Sales", m_sales}, {"Support", m_support}};
    for (int row = 0; row < 3; ++row) {
        links->addWidget(new QLabel(tr(rows[row].first), frame), row, 0);
        links->addWidget(rows[row].second, row, 1, Qt::AlignLeft);
    }

    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(20, 16, 20, 20);
    inFrame->addWidget(m_version);
    inFrame->addSpacing(24);
    inFrame->addLayout(links);
    inFrame->addSpacing(20);
    inFrame->addWidget(m_ok, 0, Qt::AlignHCenter);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(11, 5, 11, 11);
    box->addWidget(m_logoView);
    box->addWidget(frame);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    box->setSizeConstraint(QLayout::SetFixedSize);
}

void CAboutDlg::OnInitDialog() {
    // A white Window colour with auto-fill paints the dialog's background white, behind the logo
    // and the frame.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // A logo that cannot be read leaves the top of the box blank.
    m_logo.load(kLogo);
    m_logoView->setPixmap(m_logo);

    // Each link shows the address itself and has its row's caption as tooltip. The web link opens
    // the address directly; sales and support open it as a mailto URL.
    setLink(m_web, kWebAddress, QUrl(kWebAddress), tr("Web"));
    setLink(m_sales, kSalesAddress, QUrl(QStringLiteral("mailto:") + kSalesAddress), tr("Sales"));
    setLink(m_support, kSupportAddress, QUrl(QStringLiteral("mailto:") + kSupportAddress),
            tr("Support"));

    m_version->SetTransparent(true);
    m_version->SetTextStyle(CLabel::TextStyle::Center);
    // LINTARO_VERSION must be a string literal, since QStringLiteral takes it directly.
    m_version->setText(tr("Version %1").arg(QStringLiteral(LINTARO_VERSION)));
}

// Fills one link button, sizing it to its content last, after its text is set.
void CAboutDlg::setLink(LinkButton* link, const QString& text, const QUrl& url,
                        const QString& tip) {
    link->setText(text);
    link->SetURL(url);
    link->setToolTip(tip);
    link->SizeToContent();
}

} // namespace lintaro
