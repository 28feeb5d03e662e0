// The launcher's dialog: options window, tray menu, hot keys, and starting the formatter.
#include "ZEVDlg.h"

#include "platform/AppFolders.h"
#include "platform/Autostart.h"
#include "platform/ForeignWindows.h"
#include "platform/HelpPage.h"
#include "platform/HotKeyEdit.h"
#include "platform/Processes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace lintaro {

namespace {

// The tray tip, the autostart entry's name, and the text that marks the formatter's window.
constexpr char kProductName[] = "Lintaro";
// The formatter's executable, expected beside the launcher.
constexpr char kFormatterExecutable[] = "lintaro";

QIcon LauncherIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/zev/zev-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon MenuIcon(const char* themeName, const char* image) {
    return QIcon::fromTheme(QString::fromLatin1(themeName),
                            QIcon(QStringLiteral(":/zev/%1.png").arg(QLatin1String(image))));
}

} // namespace

CZEVDlg::CZEVDlg(Profile& profile, const QString& launcherPath, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_launcherPath(launcherPath), m_launcherFolder(QFileInfo(launcherPath).absolutePath()),
      m_options(&profile, &CZEVDlg::SetDefaults) {
    setWindowTitle(QStringLiteral("Options"));
    setWindowIcon(LauncherIcon());
    createControls();
    createTrayMenu();
    m_tray = std::make_unique<CSystemTray>(LauncherIcon(), QString::fromLatin1(kProductName),
                                           m_trayMenu.get());
    connect(m_tray.get(), &CSystemTray::leftButtonPressed, this, &CZEVDlg::OnShowLintaro);
    connect(&m_hotKeys, &GlobalHotKeys::activated, this, &CZEVDlg::onHotKey);
    fillControls();
    syncAutostart();
    registerHotKeys();
}

CZEVDlg::~CZEVDlg() = default;

void CZEVDlg::SetDefaults(COptions& options) {
    COptions::SetDefaults(options);
    options.capitalisation.m_nBindVars = 2;
    options.capitalisation.m_nComments = 1;
}

void CZEVDlg::createControls() {
    auto* hotKeys = new QGroupBox(QStringLiteral("Hot Keys"));
    auto* showLabel = new QLabel(QStringLiteral("Show Lintaro"));
    auto* clipboardLabel = new QLabel(QStringLiteral("Format Clipboard"));
    m_showKey = new HotKeyEdit;
    m_showKey->setObjectName(QStringLiteral("showLintaroKey"));
    m_clipboardKey = new HotKeyEdit;
    m_clipboardKey->setObjectName(QStringLiteral("formatClipboardKey"));
    showLabel->setBuddy(m_showKey);
    clipboardLabel->setBuddy(m_clipboardKey);
    auto* keys = new QGridLayout(hotKeys);
    keys->addWidget(showLabel, 0, 0);
    keys->addWidget(clipboardLabel, 0, 1);
    keys->addWidget(m_showKey, 1, 0);
    keys->addWidget(m_clipboardKey, 1, 1);

    m_startWithStartUp = new QCheckBox(QStringLiteral("Start at log-on"));
    m_startWithStartUp->setObjectName(QStringLiteral("startWithStartUp"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &CZEVDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CZEVDlg::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_startWithStartUp);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hotKeys);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CZEVDlg::createTrayMenu() {
    m_trayMenu = std::make_unique<QMenu>();
    QAction* show = m_trayMenu->addAction(LauncherIcon(), QStringLiteral("&Lintaro"), this,
                                          &CZEVDlg::OnShowLintaro);
    m_trayMenu->setDefaultAction(show);
    m_trayMenu->addAction(MenuIcon("edit-paste", "clipboard"), QStringLiteral("Format &Clipboard"),
                          this, &CZEVDlg::OnFormatClipboard);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(MenuIcon("preferences-system", "options"), QStringLiteral("&Options"),
                          this, &CZEVDlg::OnOptions);
    m_trayMenu->addAction(MenuIcon("help-contents", "help"), QStringLiteral("&Help"), this,
                          &CZEVDlg::OnHelp);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(MenuIcon("application-exit", "exit"), QStringLiteral("&Exit"), this,
                          &CZEVDlg::OnExit);
}

// Once, at start: later showings keep whatever the fields held when the window was hidden.
void CZEVDlg::fillControls() {
    m_showKey->setHotKey(m_options.general.m_nHkShowZEV);
    m_clipboardKey->setHotKey(m_options.general.m_nHkFormatClipboard);
    m_startWithStartUp->setChecked(m_options.general.m_bStartWithStartUp);
}

// Each identifier on its own: one that cannot be had leaves the other working.
void CZEVDlg::registerHotKeys() {
    m_hotKeys.unregisterHotKey(ShowHotKey);
    m_hotKeys.unregisterHotKey(ClipboardHotKey);
    m_hotKeys.registerHotKey(ShowHotKey, m_options.general.m_nHkShowZEV);
    m_hotKeys.registerHotKey(ClipboardHotKey, m_options.general.m_nHkFormatClipboard);
}

void CZEVDlg::syncAutostart() {
    SetAutostartEntry(QString::fromLatin1(kProductName), m_launcherPath,
                      m_options.general.m_bStartWithStartUp);
}

void CZEVDlg::onHotKey(int id) {
    // While a hot key field has the focus, pressing a registered combination is the user typing
    // it into the field, not asking for the command.
    if (auto* field = qobject_cast<HotKeyEdit*>(QApplication::focusWidget());
        field && isActiveWindow()) {
        field->setHotKey(id == ShowHotKey ? m_options.general.m_nHkShowZEV
                                          : m_options.general.m_nHkFormatClipboard);
        return;
    }
    if (id == ShowHotKey)
        OnShowLintaro();
    else if (id == ClipboardHotKey)
        OnFormatClipboard();
}

QString CZEVDlg::formatterPath() const {
    return m_launcherFolder + QLatin1Char('/') + QLatin1String(kFormatterExecutable);
}

// Only the first formatter process counts. It counts as found even when none of its windows
// carries the product name, so a formatter busy without its main window is not started twice.
bool CZEVDlg::findFormatter() {
    m_formatterPid = FindProcess(QLatin1String(kFormatterExecutable)).value_or(0);
    if (!m_formatterPid) return false;
    BringUpWindowOf(m_formatterPid, QLatin1String(kProductName));
    return true;
}

void CZEVDlg::OnShowLintaro() {
    if (!findFormatter()) QProcess::startDetached(formatterPath(), {});
}

// Always a new process: the clipboard job runs beside an open formatter window, not in it.
void CZEVDlg::OnFormatClipboard() {
    QProcess::startDetached(formatterPath(), {QStringLiteral("/clipboard")});
}

void CZEVDlg::OnOptions() {
    show();
    raise();
    activateWindow();
}

void CZEVDlg::OnHelp() {
    ShowHelp(ShippedFile(QLatin1String(kHelpPageName)));
}

void CZEVDlg::OnExit() {
    m_hotKeys.unregisterHotKey(ShowHotKey);
    m_hotKeys.unregisterHotKey(ClipboardHotKey);
    m_tray->Remove();
    hide();
    QCoreApplication::quit();
}

void CZEVDlg::accept() {
    m_options.general.m_nHkShowZEV = m_showKey->hotKey();
    m_options.general.m_nHkFormatClipboard = m_clipboardKey->hotKey();
    registerHotKeys();
    m_options.general.m_bStartWithStartUp = m_startWithStartUp->isChecked();
    syncAutostart();
    hide();
}

void CZEVDlg::reject() {
    hide();
}

} // namespace lintaro
