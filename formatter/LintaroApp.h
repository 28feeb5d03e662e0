// The formatter application: start-up with the version check, the command line, clipboard mode,
// the single-instance guard with its close request, and the main window.
#pragma once

#include "platform/OpenRequests.h"
#include "platform/SettingsProfile.h"
#include "platform/SingleInstance.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace lintaro {

class CLintaroDoc;
class CMainFrame;
class UserDialogs;

class CLintaroApp {
public:
    // The version whose state the settings hold; another one resets the stale parts.
    static constexpr char kAppNameVer[] = "Lintaro v " LINTARO_VERSION;
    static constexpr char kNoClipboardText[] = "There is no text (ANSI) data on the Clipboard.";
    // The running formatter's executable, as the close request looks for it.
    static constexpr char kExecutableName[] = "lintaro";
    static constexpr char kInstanceMarker[] = "LINTARO";

    // parameters: the command line after the program's name. Needs a QApplication.
    CLintaroApp(QStringList parameters, UserDialogs& dialogs);
    ~CLintaroApp();

    // True when the main window is shown and the event loop should run; false when the program
    // is done: clipboard mode ran, another formatter runs, or the close request was handled.
    bool InitInstance();

    CLintaroDoc* Document() const { return m_document.get(); }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }

private:
    void CheckVersion();
    void RunClipboardMode();
    bool EndsAtSingleInstanceGuard(bool closeRequested, const QString& fileToOpen);
    static void BringUpRunningFormatter();

    QStringList m_parameters;
    UserDialogs& m_dialogs;
    SettingsProfile m_profile;
    std::optional<SingleInstance> m_instance;
    std::unique_ptr<CLintaroDoc> m_document;
    std::unique_ptr<CMainFrame> m_mainFrame;
    // Files that later starts hand over while this formatter runs.
    std::unique_ptr<OpenRequests> m_openRequests;
};

} // namespace lintaro
