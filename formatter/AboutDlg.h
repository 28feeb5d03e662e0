// The about box: the logo, the version, and links to the maker's web site, sales and support.
#pragma once

#include <QDialog>
#include <QPixmap>

class QPushButton;
class QLabel;

namespace lintaro {

class CLabel;
class LinkButton;

// createControls builds the widgets and OnInitDialog fills them, in that order. The accessors hand
// out the widgets and the loaded logo.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // The addresses the three links show. The sales and support addresses are also used as mailto
    // targets.
    static constexpr char kWebAddress[] = "https://www.trelvorsoftware.com/lintaro";
    static constexpr char kSalesAddress[] = "sales@trelvorsoftware.com";
    static constexpr char kSupportAddress[] = "support@trelvorsoftware.com";

    explicit CAboutDlg(QWidget* parent = nullptr);

    // A null pixmap when the logo resource could not be loaded.
    const QPixmap& Logo() const { return m_logo; }
    LinkButton* WebLink() const { return m_web; }
    LinkButton* SalesLink() const { return m_sales; }
    LinkButton* SupportLink() const { return m_support; }
    CLabel* VersionLabel() const { return m_version; }

private:
    void createControls();
    void OnInitDialog();
    void setLink(LinkButton* link, const QString& text, const QUrl& url, const QString& tip);

    // Kept as a member so that Logo() can still return it after loading.
    QPixmap m_logo;
    // Set in createControls; the widgets are owned through Qt's parent chain under the dialog.
    QLabel* m_logoView;
    LinkButton* m_web;
    LinkButton* m_sales;
    LinkButton* m_support;
    QPushButton* m_ok;
    CLabel* m_version;
};

} // namespace lintaro
