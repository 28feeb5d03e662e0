// A button that looks like a link and opens its address with the desktop's handler: the web
// browser for a web address, the mail program for a "mailto:" address.
#pragma once

#include <QPushButton>
#include <QUrl>

namespace lintaro {

class LinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit LinkButton(QWidget* parent = nullptr);

    void SetURL(const QUrl& url) { m_url = url; }
    const QUrl& URL() const { return m_url; }
    // Makes the button just as large as its text.
    void SizeToContent();

private:
    void open();

    QUrl m_url;
};

} // namespace lintaro
