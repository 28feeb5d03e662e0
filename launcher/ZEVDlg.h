// The launcher's main window: the hidden Options dialog that owns the options, the tray icon,
// the hot keys and the commands that bring the formatter up.
#pragma once

#include "SystemTray.h"

#include "options/Options.h"
#include "platform/GlobalHotKeys.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QMenu;

namespace lintaro {

class HotKeyEdit;
class Profile;

class CZEVDlg : public QDialog {
    Q_OBJECT
public:
    // The hot key identifiers.
    enum HotKeyId : int { ShowHotKey = 0, ClipboardHotKey = 1 };

    // Loads the launcher's options from profile (which must outlive the dialog) and saves them
    // back on destruction. launcherPath is the launcher's own executable: the formatter is
    // looked for beside it, and the autostart entry runs it. The dialog stays hidden until the
    // Options command; the tray icon and the hot keys are there from the start.
    CZEVDlg(Profile& profile, const QString& launcherPath, QWidget* parent = nullptr);
    ~CZEVDlg() override;

    // The launcher's option defaults: the formatter's, except for two letter-case entries that
    // only ever reach the launcher's own store.
    static void SetDefaults(COptions& options);

    // The commands of the tray menu and the hot keys.
    void OnShowLintaro();
    void OnFormatClipboard();
    void OnOptions();
    void OnHelp();
    void OnExit();

    const COptions& options() const { return m_options; }
    const GlobalHotKeys& hotKeys() const { return m_hotKeys; }
    const CSystemTray& tray() const { return *m_tray; }
    QMenu* trayMenu() const { return m_trayMenu.get(); }
    // The pid of the formatter that the last show command found, 0 when none.
    qint64 formatterPid() const { return m_formatterPid; }

    // OK: apply the fields and hide. Cancel, Escape and closing: only hide.
    void accept() override;
    void reject() override;

private:
    void createControls();
    void createTrayMenu();
    void fillControls();
    void registerHotKeys();
    void syncAutostart();
    void onHotKey(int id);
    bool findFormatter();
    QString formatterPath() const;

    QString m_launcherPath;
    QString m_launcherFolder;
    COptions m_options;
    HotKeyEdit* m_showKey = nullptr;
    HotKeyEdit* m_clipboardKey = nullptr;
    QCheckBox* m_startWithStartUp = nullptr;
    std::unique_ptr<QMenu> m_trayMenu;
    std::unique_ptr<CSystemTray> m_tray;
    GlobalHotKeys m_hotKeys;
    qint64 m_formatterPid = 0;
};

} // namespace lintaro
