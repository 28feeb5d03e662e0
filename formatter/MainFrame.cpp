// The main window.
#include "MainFrame.h"

#include "ApplicationSettings.h"
#include "EngineText.h"
#include "FindReplaceDialog.h"
#include "LintaroDoc.h"
#include "LintaroView.h"
#include "SQLView.h"
#include "UserDialogs.h"
#include "platform/AppFolders.h"
#include "platform/HelpPage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace lintaro {

namespace {

constexpr char kFileFilter[] = "SQL Files (*.sql);;All Files (*)";
constexpr char kDefaultSuffix[] = "sql";
constexpr char kGeometryKey[] = "Workspace/Geometry";
constexpr char kStateKey[] = "Workspace/State";
const QSize kFirstSize(1000, 700);

} // namespace

CMainFrame::CMainFrame(CLintaroDoc& document, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_dialogs(dialogs),
      m_view(new CLintaroView(document, this)) {
    setWindowTitle(kApplicationName);
    setCentralWidget(m_view);
    m_findDialog = new FindReplaceDialog(m_view->Search(), this);

    createActions();
    createMenus();
    createStatusBar();
    connectEditors();
    readSettings();
    m_view->GetView(CLintaroView::kInputLabel)->setFocus();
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

    m_statusBarAct = createAction(tr("&Status Bar"),
                                  tr("Show or hide the status bar\nToggle Status Bar"), nullptr);
    m_statusBarAct->setCheckable(true);
    m_statusBarAct->setChecked(true);
    connect(m_statusBarAct, &QAction::toggled, statusBar(), &QWidget::setVisible);
    m_editorPreferenceAct =
        createAction(tr("&Editor Preference"), tr("SQL code editor preference\nEditor preference"),
                     &CMainFrame::editorPreference);

    m_helpAct = createAction(tr("&Help"), tr("Display instructions about how to use Lintaro\nHelp"),
                             &CMainFrame::help);
    m_aboutAct = createAction(
        tr("&About Lintaro..."),
        tr("Display program information, version number and copyright\nAbout"), nullptr);
    // The about box comes with the toolbar and the side bar.
    m_aboutAct->setEnabled(false);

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
    view->addAction(m_statusBarAct);
    view->addSeparator();
    view->addAction(m_editorPreferenceAct);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(m_helpAct);
    help->addAction(m_aboutAct);
}

void CMainFrame::createStatusBar() {
    // Hidden while a menu prompt shows in its place.
    statusBar()->addWidget(new QLabel(tr("Ready")), 1);
    m_rowColumn = new QLabel(this);
    m_rowColumn->setObjectName("rowColumn");
    m_rowColumn->setMinimumWidth(
        m_rowColumn->fontMetrics().horizontalAdvance("Ln 99999, Col 9999"));
    statusBar()->addPermanentWidget(m_rowColumn);
    showRowColumn(0, 0);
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

void CMainFrame::readSettings() {
    const ApplicationSettings settings;
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry)) resize(kFirstSize);
    restoreState(settings.value(kStateKey).toByteArray());
}

void CMainFrame::writeSettings() {
    ApplicationSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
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
}

void CMainFrame::openDocument() {
    const QString path = m_dialogs.AskFileToOpen(this, m_lastFolder, kFileFilter);
    if (path.isEmpty()) return;
    if (!m_document.OnOpenDocument(path)) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning, tr("Failed to open document."));
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
}

void CMainFrame::saveDocument() {
    QString proposed = m_document.Title();
    if (QFileInfo(proposed).suffix().isEmpty()) proposed += QLatin1Char('.') + kDefaultSuffix;
    if (!m_lastFolder.isEmpty()) proposed = QDir(m_lastFolder).filePath(proposed);
    const QString path = m_dialogs.AskFileToSave(this, proposed, kFileFilter, kDefaultSuffix);
    if (path.isEmpty()) return;
    QString error;
    if (!m_document.OnSaveDocument(path, &error)) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning,
                              tr("The file \"%1\" could not be saved.\n%2")
                                  .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    m_lastFolder = QFileInfo(path).absolutePath();
}

// ---- format ----

void CMainFrame::formatInput() {
    m_view->Format();
    finishFormatCommand();
}

void CMainFrame::capitaliseInput() {
    m_view->Capitalise();
    finishFormatCommand();
}

// Runs after Format and Capitalise from the menu, also when the input was empty: the margin is
// shown, then applied again to whatever the output holds, with its blank lines removed.
void CMainFrame::finishFormatCommand() {
    CSQLParser& parser = m_document.Parser();
    emit leftMarginToShow(parser.Options().general.m_nLeftMargin);
    CSQLView* output = m_view->GetView(CLintaroView::kOutputLabel);
    const std::u16string text = ToEngineText(output->text());
    // The engine keeps its previous output when given an empty text; an empty output has no
    // margin to apply anyway.
    if (text.empty()) return;
    parser.SetResult(true, text);
    if (!parser.OutputText().empty() && parser.OutputText() != text)
        output->setText(FromEngineText(parser.OutputText()));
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

void CMainFrame::help() {
    ShowHelp(ShippedFile(kHelpPageName));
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

} // namespace lintaro
