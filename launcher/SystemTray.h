// The launcher's icon in the notification area.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

namespace lintaro {

// One icon with its tip and menu: a left button press is reported, a right button press opens
// the menu. The icon is requested at once and stays requested: when no tray is there (yet), Qt
// docks it as soon as a tray appears, and again after the tray restarts.
class CSystemTray : public QObject {
    Q_OBJECT
public:
    CSystemTray(const QIcon& icon, const QString& tip, QMenu* menu, QObject* parent = nullptr);
    ~CSystemTray() override;

    // Takes the icon off the tray for good.
    void Remove();
    // The icon is requested and a tray is there to show it.
    bool IsShown() const;
    const QSystemTrayIcon& icon() const { return m_icon; }

signals:
    void leftButtonPressed();

private:
    QSystemTrayIcon m_icon;
};

} // namespace lintaro
