// The main window.
#include "MainFrame.h"

#include "AboutDlg.h"
#include "ApplicationLook.h"
#include "CustomizeDialog.h"
#include "LeftMarginEditBtn.h"
#include "OutlookBar.h"
#include "ToolBarSet.h"
#include "UserDialogs.h"
#include "document/ApplicationSettings.h"
#include "document/EngineText.h"
#include "document/FindReplaceDialog.h"
#include "document/FormatRunner.h"
#include "document/LintaroDoc.h"
#include "document/LintaroView.h"
#include "document/SQLView.h"
#include "options/OptionCatalog.h"
#include "panes/FormOptAlignments.h"
#include "panes/FormOptCapitalisation.h"
#include "panes/FormOptCase.h"
#include "panes/FormOptCommas.h"
#include "panes/FormOptComments.h"
#include "panes/FormOptParenthesis.h"
#include "panes/FormOptPlsql.h"
#include "panes/FormOptSelect.h"
#include "platform/AppFolders.h"
#include "platform/HelpPage.h"
#include "platform/KeyboardLocks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QWidgetAction>

namespace lintaro {

namespace {

constexpr char kFileFilter[] = "SQL Files (*.sql);;All Files (*)";
constexpr char kDefaultSuffix[] = "sql";
// The window's layout and look live in the workspace group, which a new version clears.
constexpr char kGeometryKey[] = "Workspace/Geometry";
constexpr char kStateKey[] = "Workspace/State";
constexpr char kStatusBarKey[] = "Workspace/StatusBar";
constexpr char kSideBarPageKey[] = "Workspace/SideBarPage";
constexpr char kApplicationLookKey[] = "Workspace/ApplicationLook";
// The first window: this large where the screen allows, and the side bar wide enough for its
// pages' forms.
const QSize kFirstSize(1200, 860);
constexpr double kFirstScreenShare = 0.9;
constexpr int kFirstSideBarWidth = 430;

// An icon of the desktop's theme, else our own drawing of it.
QIcon ThemeIcon(const char* themeName, const char* image) {
    QIcon own;
    for (int size : {16, 32})
        own.addFile(QStringLiteral(":/lintaro/%1-%2.png").arg(QLatin1String(image)).arg(size),
                    QSize(size, size));
    return themeName ? QIcon::fromTheme(QLatin1String(themeName), own) : own;
}

QString EncodingText(TextEncoding encoding) {
    const std::string_view name = EncodingName(encoding);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/lintaro/lintaro-%1.png").arg(size), QSize(size, size));
    return icon;
}

// A status bar pane as wide as the longest text it shows.
QLabel* StatusPane(const QString& name, const QString& widest, QWidget* parent) {
    auto* pane = new QLabel(parent);
    pane->setObjectName(name);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
    return pane;
}

} // namespace

CMainFrame::CMainFrame(CLintaroDoc& document, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_dialogs(dialogs),
      m_view(new CLintaroView(document, this)),
      m_applicationLook(ApplicationSettings().value(kApplicationLookKey, kDefaultLook).toInt()) {
    updateTitle();
    setWindowIcon(ProgramIcon());
    setCentralWidget(m_view);
    m_findDialog = new FindReplaceDialog(m_view->Search(), this);

    OnApplicationLook(m_applicationLook);
    createActions();
    createMenus();
    createToolBars();
    createStatusBar();
    createSideBar();
    connectEditors();
    readSettings();
    m_view->GetView(CLintaroView::kInputLabel)->setFocus();
}

// Before the window's parts go: a format that would show its output in them is forgotten, and
// with it the busy cursor.
CMainFrame::~CMainFrame() {
    m_document.CancelRequests();
    disconnect(&m_document.Runner(), nullptr, this, nullptr);
}

// ---- building the window ----

QAction* CMainFrame::createAction(const QString& text, const QString& prompt, Slot slot,
                                  const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, this);
    // A prompt is the status bar text, then after a line feed the tooltip.
    const QStringList parts = prompt.split(u'\n');
    action->setStatusTip(parts.value(0));
    if (parts.size() > 1) action->setToolTip(parts.value(1));
    action->setShortcuts(keys);
    if (slot) connect(action, &QAction::triggered, this, slot);
    return action;
}

void CMainFrame::createActions() {
    m_openAct = createAction(tr("&Open...\tCtrl+O"), tr("Open an existing document\nOpen"),
                             &CMainFrame::openDocument, {Qt::CTRL | Qt::Key_O});
    m_saveAct =
        createAction(tr("&Save\tCtrl+S"), tr("Save the active document with a new name\nSave As"),
                     &CMainFrame::saveDocument, {Qt::CTRL | Qt::Key_S});
    m_exitAct = createAction(tr("E&xit"), tr("Quit the application\nExit"), &CMainFrame::exit);
    m_newAct = createAction(tr("&New"), tr("Create a new document\nNew"), &CMainFrame::newDocument,
                            {Qt::CTRL | Qt::Key_N});

    m_undoAct = createAction(tr("&Undo\tCtrl+Z"), tr("Undo the last action\nUndo"),
                             &CMainFrame::undo, {Qt::CTRL | Qt::Key_Z});
    m_redoAct =
        createAction(tr("Re&do\tCtrl+Shift+Z"), tr("Redo the previously undone action\nRedo"),
                     &CMainFrame::redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z});
    m_cutAct =
        createAction(tr("Cu&t\tCtrl+X"), tr("Cut the selection and put it on the Clipboard\nCut"),
                     &CMainFrame::cut, {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete});
    m_copyAct = createAction(tr("&Copy\tCtrl+C"),
                             tr("Copy the selection and put it on the Clipboard\nCopy"),
                             &CMainFrame::copy, {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert});
    m_pasteAct =
        createAction(tr("&Paste\tCtrl+V"), tr("Insert Clipboard contents\nPaste"),
                     &CMainFrame::paste, {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert});
    m_selectAllAct =
        createAction(tr("Select A&ll\tCtrl+A"), tr("Select the entire document\nSelect All"),
                     &CMainFrame::selectAll, {Qt::CTRL | Qt::Key_A});
    m_findAct = createAction(tr("&Find\tCtrl+F"), tr("Find the specified text\nFind"),
                             &CMainFrame::find, {Qt::CTRL | Qt::Key_F});
    m_replaceAct = createAction(tr("R&eplace\tCtrl+H"),
                                tr("Replace specific text with different text\nReplace"),
                                &CMainFrame::replace, {Qt::CTRL | Qt::Key_H});
    m_goToAct = createAction(tr("&Go To...\tCtrl+G"), tr("Moves to a specified location\nGo To"),
                             &CMainFrame::goToLine, {Qt::CTRL | Qt::Key_G});
    m_findNextAct = createAction(tr("Find Next"), tr("Find the next match\nFind Next"),
                                 &CMainFrame::findNext, {Qt::Key_F3});
    m_findPreviousAct =
        createAction(tr("Find Previous"), tr("Find the previous match\nFind Previous"),
                     &CMainFrame::findPrevious, {Qt::SHIFT | Qt::Key_F3});

    m_formatAct =
        createAction(tr("&Format"), tr("Format SQL code\nFormat"), &CMainFrame::formatInput);
    m_capitaliseAct = createAction(tr("&Capitalise"), tr("Only Capitalise SQL code\nCapitalise"),
                                   &CMainFrame::capitaliseInput);

    m_marginDownAct =
        createAction(tr("Left margin down"), tr("Decrease the left margin\nLeft margin down"),
                     &CMainFrame::marginDown);
    m_marginUpAct =
        createAction(tr("Left margin up"), tr("Increase the left margin\nLeft margin up"),
                     &CMainFrame::marginUp);

    m_toolBarAct =
        createAction(tr("&Toolbar"), tr("Show or hide the toolbar\nToggle ToolBar"), nullptr);
    m_toolBarAct->setCheckable(true);
    m_toolBarAct->setChecked(true);
    m_statusBarAct = createAction(tr("&Status Bar"),
                                  tr("Show or hide the status bar\nToggle Status Bar"), nullptr);
    m_statusBarAct->setCheckable(true);
    m_statusBarAct->setChecked(true);
    connect(m_statusBarAct, &QAction::toggled, statusBar(), &QWidget::setVisible);
    m_sideBarAct =
        createAction(tr("Side &Bar"), tr("Show or hide the side bar\nToggle Side Bar"), nullptr);
    m_sideBarAct->setCheckable(true);
    m_sideBarAct->setChecked(true);
    m_editorPreferenceAct =
        createAction(tr("&Editor Preference"), tr("SQL code editor preference\nEditor preference"),
                     &CMainFrame::editorPreference);

    m_helpAct = createAction(tr("&Help"), tr("Display instructions about how to use Lintaro\nHelp"),
                             &CMainFrame::help);
    m_aboutAct = createAction(
        tr("&About Lintaro..."),
        tr("Display program information, version number and copyright\nAbout"), &CMainFrame::about);

    m_customizeAct = createAction(tr("Customize..."),
                                  tr("Customize the toolbars\nCustomize"), &CMainFrame::customize);

    // Commands with keys but no menu item still need a home to be reached from.
    addActions({m_newAct, m_findNextAct, m_findPreviousAct});
}

void CMainFrame::createMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_openAct);
    file->addAction(m_saveAct);
    file->addSeparator();
    file->addAction(m_exitAct);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_undoAct);
    edit->addAction(m_redoAct);
    edit->addSeparator();
    edit->addAction(m_cutAct);
    edit->addAction(m_copyAct);
    edit->addAction(m_pasteAct);
    edit->addSeparator();
    edit->addAction(m_selectAllAct);
    edit->addSeparator();
    edit->addAction(m_findAct);
    edit->addAction(m_replaceAct);
    edit->addAction(m_goToAct);

    QMenu* format = menuBar()->addMenu(tr("Format"));
    format->addAction(m_formatAct);
    format->addAction(m_capitaliseAct);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(m_toolBarAct);
    view->addAction(m_statusBarAct);
    view->addAction(m_sideBarAct);
    view->addAction(m_customizeAct);
    view->addSeparator();
    view->addAction(m_editorPreferenceAct);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(m_helpAct);
    help->addAction(m_aboutAct);
}

// The main toolbar, "Standard": it can be moved to any side of the window, float, and be hidden
// from the View menu or the context menu of the bars.
void CMainFrame::createToolBars() {
    m_openAct->setIcon(ThemeIcon("document-open", "open"));
    m_saveAct->setIcon(ThemeIcon("document-save-as", "save"));
    m_cutAct->setIcon(ThemeIcon("edit-cut", "cut"));
    m_copyAct->setIcon(ThemeIcon("edit-copy", "copy"));
    m_pasteAct->setIcon(ThemeIcon("edit-paste", "paste"));
    m_undoAct->setIcon(ThemeIcon("edit-undo", "undo"));
    m_redoAct->setIcon(ThemeIcon("edit-redo", "redo"));
    m_findAct->setIcon(ThemeIcon("edit-find", "find"));
    m_replaceAct->setIcon(ThemeIcon("edit-find-replace", "replace"));
    m_goToAct->setIcon(ThemeIcon("go-jump", "goto"));
    m_editorPreferenceAct->setIcon(ThemeIcon("preferences-system", "preference"));
    m_marginDownAct->setIcon(ThemeIcon("format-indent-less", "margin-down"));
    m_marginUpAct->setIcon(ThemeIcon("format-indent-more", "margin-up"));
    m_formatAct->setIcon(ThemeIcon(nullptr, "format"));
    m_capitaliseAct->setIcon(ThemeIcon(nullptr, "capitalise"));
    m_aboutAct->setIcon(ThemeIcon("help-about", "about"));

    m_leftMargin = new CLeftMarginEditBtn;
    m_leftMargin->setToolTip(tr("Left margin"));
    m_leftMargin->setStatusTip(tr("The columns before every line of the output"));
    m_leftMarginAct = new QWidgetAction(this);
    m_leftMarginAct->setText(tr("Left margin field"));
    m_leftMarginAct->setDefaultWidget(m_leftMargin);

    // Every command that can go on a bar, under the menu it is in. The names are the keys of
    // the users' stored bar layouts.
    const QString file = tr("File"), edit = tr("Edit"), format = tr("Format"), view = tr("View"),
                  help = tr("Help"), margin = tr("Left Margin");
    const struct {
        const QString& category;
        QAction* action;
        const char* key;
    } commands[] = {
        {file, m_openAct, "open"},
        {file, m_saveAct, "save"},
        {file, m_exitAct, "exit"},
        {edit, m_undoAct, "undo"},
        {edit, m_redoAct, "redo"},
        {edit, m_cutAct, "cut"},
        {edit, m_copyAct, "copy"},
        {edit, m_pasteAct, "paste"},
        {edit, m_selectAllAct, "selectAll"},
        {edit, m_findAct, "find"},
        {edit, m_replaceAct, "replace"},
        {edit, m_goToAct, "goTo"},
        {format, m_formatAct, "format"},
        {format, m_capitaliseAct, "capitalise"},
        {view, m_statusBarAct, "statusBar"},
        {view, m_sideBarAct, "sideBar"},
        {view, m_editorPreferenceAct, "editorPreference"},
        {help, m_helpAct, "help"},
        {help, m_aboutAct, "about"},
        {margin, m_marginDownAct, "marginDown"},
        {margin, m_leftMarginAct, "leftMargin"},
        {margin, m_marginUpAct, "marginUp"},
    };
    m_toolBars = new ToolBarSet(*this, m_customizeAct);
    for (const auto& command : commands) {
        command.action->setObjectName(command.key);
        m_toolBars->AddCommand(command.category, command.action);
    }
    const QString separator = ToolBarSet::kSeparator;
    m_toolBar = m_toolBars->AddStandardToolBar(
        tr("Standard"), {"open", "save", separator, "cut", "copy", "paste", separator, "undo",
                         "redo", separator, "find", "replace", "goTo", separator,
                         "editorPreference", separator, "marginDown", "leftMargin", "marginUp",
                         separator, "format", "capitalise", separator, "about"});
    m_toolBars->ShowTextBeside({m_formatAct, m_capitaliseAct});

    m_leftMargin->ShowMargin(m_document.Parser().Options().general.m_nLeftMargin);
    connect(m_leftMargin, &CLeftMarginEditBtn::marginEdited, this, &CMainFrame::leftMarginEdited);
    connect(this, &CMainFrame::leftMarginToShow, m_leftMargin, &CLeftMarginEditBtn::ShowMargin);

    // The View menu's item and the bars' context menu both show and hide it.
    connect(m_toolBarAct, &QAction::triggered, m_toolBar, &QToolBar::setVisible);
    connect(m_toolBar->toggleViewAction(), &QAction::toggled, m_toolBarAct, &QAction::setChecked);
}

void CMainFrame::createStatusBar() {
    // Hidden while a menu prompt shows in its place.
    m_message = new QLabel(tr("Ready"), this);
    m_message->setObjectName("message");
    statusBar()->addWidget(m_message, 1);
    // The engine cannot tell how far it is, so the bar only moves, from end to end.
    m_formatProgress = new QProgressBar(this);
    m_formatProgress->setObjectName("formatProgress");
    m_formatProgress->setRange(0, 0);
    m_formatProgress->setMaximumWidth(
        m_formatProgress->fontMetrics().horizontalAdvance(QStringLiteral("Ln 99999, Col 9999")) +
        8);
    m_formatProgress->hide();
    statusBar()->addPermanentWidget(m_formatProgress);
    m_rowColumn = StatusPane("rowColumn", "Ln 99999, Col 9999", this);
    m_capsLock = StatusPane("capsLock", "CAP", this);
    m_numLock = StatusPane("numLock", "NUM", this);
    m_scrollLock = StatusPane("scrollLock", "SCRL", this);
    for (QLabel* pane : {m_rowColumn, m_capsLock, m_numLock, m_scrollLock})
        statusBar()->addPermanentWidget(pane);
    showRowColumn(0, 0);
    updateLockPanes();
    connect(&m_document.Runner(), &FormatRunner::busyChanged, this, &CMainFrame::showFormatting);
    // Lock keys pressed in this program show at once, those pressed elsewhere when it comes back
    // to the front.
    qApp->installEventFilter(this);
}

// The side bar with the eight option pages, docked on the left.
void CMainFrame::createSideBar() {
    m_outlookBar = new COutlookBar(this);
    struct Page {
        CFormOptDlg* form;
        QString label;
        const char* image;
    };
    const Page pages[] = {
        {new CFormOptAlignments(m_document), tr("Alignments"), "page-alignments"},
        {new CFormOptSelect(m_document), tr("Select"), "page-select"},
        {new CFormOptCommas(m_document), tr("Commas"), "page-commas"},
        {new CFormOptParenthesis(m_document), tr("Parentheses"), "page-parentheses"},
        {new CFormOptCase(m_document), tr("Case"), "page-case"},
        {new CFormOptCapitalisation(m_document), tr("Capitalisation"), "page-capitalisation"},
        {new CFormOptComments(m_document), tr("Comments"), "page-comments"},
        {new CFormOptPlsql(m_document), tr("PL/SQL"), "page-plsql"},
    };
    for (const Page& page : pages)
        m_outlookBar->AddPage(page.form, page.label, ThemeIcon(nullptr, page.image));
    addDockWidget(Qt::LeftDockWidgetArea, m_outlookBar);
    // The View menu's item, the bars' context menu and the bar's own close button all agree.
    connect(m_sideBarAct, &QAction::triggered, m_outlookBar, &QWidget::setVisible);
    connect(m_outlookBar->toggleViewAction(), &QAction::toggled, m_sideBarAct,
            &QAction::setChecked);
}

// The status bar follows the caret, and the edit commands the state of the tab in front.
void CMainFrame::connectEditors() {
    connect(m_view, &CLintaroView::rowColumnChanged, this, &CMainFrame::showRowColumn);
    connect(m_view, &QTabWidget::currentChanged, this, &CMainFrame::updateEditActions);
    for (const char* label : {CLintaroView::kInputLabel, CLintaroView::kOutputLabel}) {
        CSQLView* editor = m_view->GetView(label);
        connect(editor, &QsciScintilla::selectionChanged, this, &CMainFrame::updateEditActions);
        connect(editor, &QsciScintilla::textChanged, this, &CMainFrame::updateEditActions);
    }
    updateEditActions();
}

// The window, its bars and the open side-bar page as they were when the window last closed;
// the first time, the built-in layout.
void CMainFrame::readSettings() {
    const ApplicationSettings settings;
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        resize(kFirstSize.boundedTo(screen()->availableSize() * kFirstScreenShare));
    // The user's bars exist before the saved state places them.
    m_toolBars->Restore(settings);
    if (!restoreState(settings.value(kStateKey).toByteArray()))
        resizeDocks({m_outlookBar}, {std::max(kFirstSideBarWidth, m_outlookBar->PreferredWidth())},
                    Qt::Horizontal);
    // A bar hidden before the window was ever shown tells the View menu nothing.
    m_toolBarAct->setChecked(!m_toolBar->isHidden());
    m_sideBarAct->setChecked(!m_outlookBar->isHidden());
    m_statusBarAct->setChecked(settings.value(kStatusBarKey, true).toBool());
    m_outlookBar->Pages()->setCurrentIndex(settings.value(kSideBarPageKey, 0).toInt());
}

void CMainFrame::writeSettings() {
    ApplicationSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    m_toolBars->Save(settings);
    settings.setValue(kStatusBarKey, m_statusBarAct->isChecked());
    settings.setValue(kSideBarPageKey, m_outlookBar->Pages()->currentIndex());
}

// The context menu of the bars and the side bar: each to show or hide, then the customisation.
QMenu* CMainFrame::createPopupMenu() {
    QMenu* menu = QMainWindow::createPopupMenu();
    if (!menu) menu = new QMenu(this);
    menu->addSeparator();
    menu->addAction(m_customizeAct);
    return menu;
}

void CMainFrame::customize() {
    if (!m_customizeDialog) m_customizeDialog = new CustomizeDialog(*m_toolBars, m_dialogs, this);
    m_customizeDialog->show();
    m_customizeDialog->raise();
    m_customizeDialog->activateWindow();
}

void CMainFrame::OnApplicationLook(int id) {
    m_applicationLook = id;
    ApplyApplicationLook(id);
    DockOptions options = AllowTabbedDocks;
    if (LookStyle(id).animatedDocking) options |= AnimatedDocks;
    setDockOptions(options);
    ApplicationSettings().setValue(kApplicationLookKey, id);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Nothing is ever asked before closing: the output can always be made again.
    writeSettings();
    event->accept();
}

// ---- file ----

void CMainFrame::exit() {
    close();
}

void CMainFrame::newDocument() {
    m_document.OnNewDocument();
    updateTitle();
}

void CMainFrame::openDocument() {
    const QString path = m_dialogs.AskFileToOpen(this, m_lastFolder, kFileFilter);
    if (!path.isEmpty()) openFile(path);
}

bool CMainFrame::openFile(const QString& path) {
    if (!m_document.OnOpenDocument(path)) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning, tr("Failed to open document."));
        return false;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    updateTitle();
    return true;
}

void CMainFrame::saveDocument() {
    QString proposed = m_document.Title();
    if (QFileInfo(proposed).suffix().isEmpty()) proposed += QLatin1Char('.') + kDefaultSuffix;
    if (!m_lastFolder.isEmpty()) proposed = QDir(m_lastFolder).filePath(proposed);
    const QString path = m_dialogs.AskFileToSave(this, proposed, kFileFilter, kDefaultSuffix);
    if (path.isEmpty()) return;
    // What is saved is the output of the last command, also one still being formatted.
    m_document.WaitForRequests();
    const TextEncoding encoding = m_document.FileFormat().encoding;
    QString error;
    if (!m_document.OnSaveDocument(path, &error)) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning,
                              tr("The file \"%1\" could not be saved.\n%2")
                                  .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
    updateTitle();
    if (m_document.FileFormat().encoding != encoding)
        m_dialogs.ShowMessage(
            this, QMessageBox::Information,
            tr("The file \"%1\" was saved as %2: %3 cannot hold every character of the text.")
                .arg(QDir::toNativeSeparators(path), EncodingText(m_document.FileFormat().encoding),
                     EncodingText(encoding)));
}

// The name of the document's file before the program's, which the launcher looks for.
void CMainFrame::updateTitle() {
    setWindowTitle(m_document.PathName().isEmpty()
                       ? QString::fromLatin1(kApplicationName)
                       : m_document.Title() + QStringLiteral(" - ") + kApplicationName);
}

// ---- format ----

void CMainFrame::formatInput() {
    m_view->RunCommand(FormatMode::Format, [this] { finishFormatCommand(); });
}

void CMainFrame::capitaliseInput() {
    m_view->RunCommand(FormatMode::Capitalise, [this] { finishFormatCommand(); });
}

// Runs after Format and Capitalise from the menu, also when the input was empty: the margin is
// shown, then applied again to whatever the output holds, with its blank lines removed.
void CMainFrame::finishFormatCommand() {
    emit leftMarginToShow(m_document.Parser().Options().general.m_nLeftMargin);
    CSQLView* output = m_view->GetView(CLintaroView::kOutputLabel);
    const std::u16string text = ToEngineText(output->text());
    // An empty output has no margin to apply, and the document keeps the output it has.
    if (text.empty()) return;
    const std::u16string& finished = m_document.FinishOutput(text);
    if (!finished.empty() && finished != text) output->setText(FromEngineText(finished));
}

// ---- edit: always the editor of the tab in front ----

CSQLView* CMainFrame::activeEditor() const {
    return m_view->ActiveView();
}

void CMainFrame::undo() {
    activeEditor()->undo();
}

void CMainFrame::redo() {
    activeEditor()->redo();
}

void CMainFrame::cut() {
    activeEditor()->cut();
}

void CMainFrame::copy() {
    activeEditor()->copy();
}

void CMainFrame::paste() {
    activeEditor()->paste();
}

void CMainFrame::selectAll() {
    activeEditor()->selectAll();
}

void CMainFrame::find() {
    m_findDialog->ShowFor(activeEditor(), false);
}

void CMainFrame::replace() {
    m_findDialog->ShowFor(activeEditor(), true);
}

void CMainFrame::findNext() {
    activeEditor()->FindNext(false);
}

void CMainFrame::findPrevious() {
    activeEditor()->FindNext(true);
}

void CMainFrame::goToLine() {
    activeEditor()->AskLineAndGo();
}

void CMainFrame::editorPreference() {
    activeEditor()->EditPreferences();
}

// The help always answers: where no page can be shown, a message says where the page is, or
// should be, so that the user can open it some other way.
void CMainFrame::help() {
    const QString page = ShippedFile(kHelpPageName);
    switch (ShowHelp(page)) {
    case HelpShown::Raised:
    case HelpShown::Opened:
        break;
    case HelpShown::NoViewer:
        m_dialogs.ShowMessage(this, QMessageBox::Information,
                              tr("No web browser is set up to show the help. The help is the "
                                 "page\n%1")
                                  .arg(QDir::toNativeSeparators(page)));
        break;
    case HelpShown::Missing:
        m_dialogs.ShowMessage(
            this, QMessageBox::Warning,
            tr("The help page %1 is missing. It belongs in the program's "
               "folder\n%2")
                .arg(QLatin1String(kHelpPageName), QDir::toNativeSeparators(ProgramFolder())));
        break;
    }
}

void CMainFrame::about() {
    CAboutDlg dialog(this);
    dialog.exec();
}

// ---- the left margin in the toolbar ----

// A format still going when the margin changes runs again with the new one.
void CMainFrame::leftMarginEdited(int margin) {
    m_document.Parser().Options().general.m_nLeftMargin = margin;
    finishFormatCommand();
    m_document.OptionsChanged();
}

void CMainFrame::marginDown() {
    int32_t& margin = m_document.Parser().Options().general.m_nLeftMargin;
    if (margin > 0) --margin;
    finishFormatCommand();
    m_document.OptionsChanged();
}

void CMainFrame::marginUp() {
    int32_t& margin = m_document.Parser().Options().general.m_nLeftMargin;
    if (margin < Describe(OptionId::CGeneral_m_nLeftMargin).range.max) ++margin;
    finishFormatCommand();
    m_document.OptionsChanged();
}

void CMainFrame::updateEditActions() {
    const CSQLView* editor = activeEditor();
    if (!editor) return;
    const bool selection = editor->hasSelectedText();
    m_undoAct->setEnabled(editor->isUndoAvailable());
    m_redoAct->setEnabled(editor->isRedoAvailable());
    m_cutAct->setEnabled(selection);
    m_copyAct->setEnabled(selection);
}

// ---- status bar ----

void CMainFrame::showRowColumn(int row, int column) {
    m_rowColumn->setText(tr("Ln %1, Col %2").arg(row).arg(column));
}

// While a large input is formatted off the GUI thread: a busy cursor (the window still takes
// input), the message and the moving bar.
void CMainFrame::showFormatting(bool busy) {
    if (busy == m_formatting) return;
    m_formatting = busy;
    m_message->setText(busy ? tr("Formatting...") : tr("Ready"));
    m_formatProgress->setVisible(busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Without an X11 keyboard (offscreen) the panes stay blank.
void CMainFrame::updateLockPanes() {
    const KeyboardLocks locks = CurrentKeyboardLocks().value_or(KeyboardLocks{});
    m_capsLock->setText(locks.capsLock ? tr("CAP") : QString());
    m_numLock->setText(locks.numLock ? tr("NUM") : QString());
    m_scrollLock->setText(locks.scrollLock ? tr("SCRL") : QString());
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            updateLockPanes();
            break;
        default:
            break;
        }
        break;
    case QEvent::ApplicationStateChange:
        updateLockPanes();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lintaro
