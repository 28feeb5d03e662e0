// Start-up of the formatter.
#include "LintaroApp.h"

#include "CommandLine.h"
#include "MainFrame.h"
#include "UserDialogs.h"
#include "document/ApplicationSettings.h"
#include "document/EditorConfig.h"
#include "document/EngineText.h"
#include "document/LintaroDoc.h"
#include "engine/SQLParser.h"
#include "platform/AppFolders.h"
#include "platform/Clipboard.h"
#include "platform/ForeignWindows.h"
#include "platform/Processes.h"

#include <QCoreApplication>
#include <QFile>

namespace lintaro {

namespace {

constexpr char kVersionKey[] = "AppNameVer";
constexpr char kWorkspaceGroup[] = "Workspace";
// How long a formatter asked to close may take before it is ended by force.
constexpr std::chrono::seconds kClosePatience{5};

} // namespace

CLintaroApp::CLintaroApp(QStringList parameters, UserDialogs& dialogs)
    : m_parameters(std::move(parameters)), m_dialogs(dialogs), m_profile(kApplicationName) {}

// The window goes before the document, whose engine saves the options as it ends.
CLintaroApp::~CLintaroApp() {
    m_openRequests.reset();
    m_mainFrame.reset();
    m_document.reset();
}

bool CLintaroApp::InitInstance() {
    CheckVersion();
    CCustomCommandLineInfo commandLine;
    commandLine.ParseCommandLine(m_parameters);
    if (commandLine.m_bClipboard) {
        RunClipboardMode();
        return false;
    }
    if (EndsAtSingleInstanceGuard(commandLine.IsCloseRequest(),
                                  commandLine.IsFileToOpen() ? commandLine.m_strFileName
                                                             : QString()))
        return false;

    m_document = std::make_unique<CLintaroDoc>(&m_profile);
    m_mainFrame = std::make_unique<CMainFrame>(*m_document, m_dialogs);
    m_mainFrame->show();
    // A file handed over by a file manager's "Open with", or named on the command line; later
    // starts hand theirs to this formatter.
    if (commandLine.IsFileToOpen()) m_mainFrame->openFile(commandLine.m_strFileName);
    m_openRequests = std::make_unique<OpenRequests>(
        kInstanceMarker, [this](const QString& path) { m_mainFrame->openFile(path); });
    return true;
}

// The first start of a new version (and the first start ever) takes the SQL colour scheme anew
// from the program's copy and forgets the old window layout; the options and the editor's other
// settings stay.
void CLintaroApp::CheckVersion() {
    ApplicationSettings settings;
    if (settings.value(kVersionKey).toString() == QLatin1String(kAppNameVer)) return;
    const QString dataFolder = DataFolder();
    if (!dataFolder.isEmpty()) QFile::remove(dataFolder + QLatin1Char('/') + kSchemeName);
    settings.setValue(kVersionKey, kAppNameVer);
    settings.remove(kWorkspaceGroup);
}

void CLintaroApp::RunClipboardMode() {
    const std::optional<QString> text = ClipboardText();
    if (!text) {
        m_dialogs.ShowMessage(nullptr, QMessageBox::Warning, kNoClipboardText);
        return;
    }
    if (text->isEmpty()) return;
    QString formatted;
    {
        // The document's engine loads the stored options, and saves them back as it ends.
        CLintaroDoc document(&m_profile);
        document.Parser().SetInputText(ToEngineText(*text));
        formatted = FromEngineText(document.Run(FormatMode::Format));
    }
    m_profile.sync();
    LeaveClipboardText(formatted);
}

// True when this process must end: another formatter runs, or the command line asked to close
// one. The close request asks the first other process of the user that runs the formatter to
// close, so that it keeps its options and layout as on Exit, and waits for its end. A plain
// second start brings the running formatter's window to the front instead, as the user expects
// from starting it again, and hands it the file it was given to open.
bool CLintaroApp::EndsAtSingleInstanceGuard(bool closeRequested, const QString& fileToOpen) {
    m_instance.emplace(kInstanceMarker);
    if (m_instance->acquired()) return closeRequested;
    if (!closeRequested) {
        if (!fileToOpen.isEmpty()) OpenRequests::Send(kInstanceMarker, fileToOpen);
        BringUpRunningFormatter();
    } else if (const std::optional<qint64> running =
                 FindProcess(kExecutableName, QCoreApplication::applicationPid()))
        CloseProcess(*running, kClosePatience);
    return true;
}

// The window is found as the launcher finds it: a window of a formatter process whose title
// carries the program's name. Clipboard jobs run as formatter processes too but have no window,
// so every other formatter process is asked in turn.
void CLintaroApp::BringUpRunningFormatter() {
    const qint64 own = QCoreApplication::applicationPid();
    for (const ProcessEntry& process : ListProcesses())
        if (process.pid != own &&
            process.executableName.compare(QLatin1String(kExecutableName), Qt::CaseInsensitive) ==
                0 &&
            BringUpWindowOf(process.pid, QLatin1String(kApplicationName)))
            return;
}

} // namespace lintaro
