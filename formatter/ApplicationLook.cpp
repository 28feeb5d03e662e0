// The application looks as Qt styles and palettes.
#include "ApplicationLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace lintaro {

namespace {

// The ids run from 210 to 218 in table order. Each row gives the name, the QStyle key passed to
// QStyleFactory, then the window, button, base, text and highlight colours and the docking flag.
// Only row 216 has light text on dark colours.
const ApplicationLookStyle kLooks[] = {
    {210, "Classic", "Windows", QColor(0xd4d0c8), QColor(0xd4d0c8), Qt::white, Qt::black,
     QColor(0x0a246a), false},
    {211, "Office XP", "Fusion", QColor(0xf0efeb), QColor(0xe8e6e1), Qt::white, Qt::black,
     QColor(0x316ac5), false},
    {212, "Windows XP", "Windows", QColor(0xece9d8), QColor(0xece9d8), Qt::white, Qt::black,
     QColor(0x316ac5), false},
    {213, "Office 2003", "Fusion", QColor(0xdde9f7), QColor(0xc4daf6), Qt::white, Qt::black,
     QColor(0x3169c6), true},
    {214, "Visual Studio 2005", "Fusion", QColor(0xeeede5), QColor(0xe5e3d6), Qt::white, Qt::black,
     QColor(0x3d6fb3), true},
    {215, "Office 2007 blue", "Fusion", QColor(0xd6e4f3), QColor(0xc5d9f0), Qt::white, Qt::black,
     QColor(0x4a7fc1), true},
    {216, "Office 2007 black", "Fusion", QColor(0x4b4b4b), QColor(0x5a5a5a), QColor(0x353535),
     QColor(0xf0f0f0), QColor(0x6d93c9), true},
    {217, "Office 2007 silver", "Fusion", QColor(0xe6e9ee), QColor(0xdce0e6), Qt::white, Qt::black,
     QColor(0x6b86ab), true},
    {218, "Office 2007 aqua", "Fusion", QColor(0xdde8ee), QColor(0xcbdde8), Qt::white, Qt::black,
     QColor(0x3f86b6), true},
};

// Starts from the style's standard palette, so roles not set here keep the style's own colours.
// The 3D shades below all come from the button colour.
QPalette LookPalette(const ApplicationLookStyle& look, const QStyle& style) {
    QPalette palette = style.standardPalette();
    palette.setColor(QPalette::Window, look.window);
    palette.setColor(QPalette::Button, look.button);
    palette.setColor(QPalette::Base, look.base);
    // darker(104) divides the value by 1.04, so a white base gives an AlternateBase value of about
    // 245.
    palette.setColor(QPalette::AlternateBase, look.base.darker(104));
    palette.setColor(QPalette::WindowText, look.text);
    palette.setColor(QPalette::ButtonText, look.text);
    palette.setColor(QPalette::Text, look.text);
    palette.setColor(QPalette::ToolTipBase, look.base);
    palette.setColor(QPalette::ToolTipText, look.text);
    palette.setColor(QPalette::Highlight, look.highlight);
    // Selected text is white in every look, whatever its text colour.
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // lighter(150) raises the button's value by half for Light. darker(300) below leaves a third
    // of it for Shadow.
    palette.setColor(QPalette::Light, look.button.lighter(150));
    palette.setColor(QPalette::Midlight, look.button.lighter(120));
    palette.setColor(QPalette::Mid, look.button.darker(130));
    palette.setColor(QPalette::Dark, look.button.darker(160));
    palette.setColor(QPalette::Shadow, look.button.darker(300));
    // Disabled text halfway between the text and its background.
    const QColor disabled((look.text.red() + look.window.red()) / 2,
                          (look.text.green() + look.window.green()) / 2,
                          (look.text.blue() + look.window.blue()) / 2);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, disabled);
    // Disabled edit fields take the window colour, so they blend into the dialog behind them.
    palette.setColor(QPalette::Disabled, QPalette::Base, look.window);
    return palette;
}

} // namespace

// A linear search. An unknown id falls back to kDefaultLook, which must itself be in kLooks, or
// the recursion never ends.
const ApplicationLookStyle& LookStyle(int id) {
    for (const ApplicationLookStyle& look : kLooks)
        if (look.id == id) return look;
    return LookStyle(kDefaultLook);
}

void ApplyApplicationLook(int id) {
    const ApplicationLookStyle& look = LookStyle(id);
    // QStyleFactory returns null for a key it does not know; the running style and palette then
    // stay as they are.
    QStyle* style = QStyleFactory::create(QString::fromLatin1(look.qtStyle));
    if (!style) return;
    // QApplication takes ownership of the style. The palette is set afterwards and is built from
    // that same style.
    QApplication::setStyle(style);
    QApplication::setPalette(LookPalette(look, *style));
}

} // namespace lintaro
