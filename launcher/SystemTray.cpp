// The notification-area icon on QSystemTrayIcon.
#include "SystemTray.h"

#include <QMenu>

namespace lintaro {

// The menu is not taken over, so it stays the caller's.
CSystemTray::CSystemTray(const QIcon& icon, const QString& tip, QMenu* menu, QObject* parent)
    : QObject(parent) {
    m_icon.setIcon(icon);
    m_icon.setToolTip(tip);
    m_icon.setContextMenu(menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click is reported; other activation reasons are dropped.
                if (reason == QSystemTrayIcon::Trigger) emit leftButtonPressed();
            });
    m_icon.show();
}

CSystemTray::~CSystemTray() {
    Remove();
}

void CSystemTray::Remove() {
    m_icon.hide();
}

bool CSystemTray::IsShown() const {
    // Visibility alone is not enough: without a tray the icon is requested but not shown.
    return m_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace lintaro
