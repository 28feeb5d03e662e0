// The link button.
#include "LinkButton.h"

#include <QDesktopServices>

namespace lintaro {

LinkButton::LinkButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    // A flat button draws its text in ButtonText, so giving it the palette's Link colour makes it
    // look like a link.
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::Link));
    setPalette(colours);
    connect(this, &QPushButton::clicked, this, &LinkButton::open);
}

void LinkButton::SizeToContent() {
    setFixedSize(sizeHint());
}

void LinkButton::open() {
    // An empty or invalid address makes the click do nothing.
    if (m_url.isValid()) QDesktopServices::openUrl(m_url);
}

} // namespace lintaro
