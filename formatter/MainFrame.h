// The formatter's main window: menus, the main toolbar with the left-margin field, the status
// bar, the side bar with the option pages, and the tab view as its centre.
#pragma once

#include <QMainWindow>

class QLabel;
class QProgressBar;
class QToolBar;
class QWidgetAction;

namespace lintaro {

class CLeftMarginEditBtn;
class CustomizeDialog;
class CLintaroDoc;
class CLintaroView;
class COutlookBar;
class CSQLView;
class FindReplaceDialog;
class ToolBarSet;
class UserDialogs;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The title is "Lintaro", after the name of the document's file once it has one (the
    // launcher looks for "Lintaro" in it).
    CMainFrame(CLintaroDoc& document, UserDialogs& dialogs, QWidget* parent = nullptr);
    // A format still going is forgotten.
    ~CMainFrame() override;

    CLintaroView* TabView() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolBar; }
    ToolBarSet* ToolBars() const { return m_toolBars; }
    // The toolbar customisation dialog once it was opened, else null.
    CustomizeDialog* CustomizeDlg() const { return m_customizeDialog; }
    CLeftMarginEditBtn* LeftMarginField() const { return m_leftMargin; }
    COutlookBar* OutlookBar() const { return m_outlookBar; }
    // The status bar pane with the caret's line and column.
    QLabel* RowColumnPane() const { return m_rowColumn; }
    // The status bar's message pane ("Ready"), and the bar that moves while a large input is
    // formatted.
    QLabel* MessagePane() const { return m_message; }
    QProgressBar* FormatProgress() const { return m_formatProgress; }

    // The application look, 210 to 218: applied to the whole program and stored.
    int ApplicationLook() const { return m_applicationLook; }
    void OnApplicationLook(int id);

    // Opens the file at path into "SQL Input", as File > Open does; a file that cannot be opened
    // is reported and nothing changes. Returns whether it was opened.
    bool openFile(const QString& path);

    // The context menu of the bars and the side bar.
    QMenu* createPopupMenu() override;

signals:
    // The after-step of Format and Capitalise starts here: the left margin, which Format may
    // have just detected, is to be shown in the toolbar's left-margin field.
    void leftMarginToShow(int margin);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void exit();
    void newDocument();
    void openDocument();
    void saveDocument();
    void formatInput();
    void capitaliseInput();
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void find();
    void replace();
    void findNext();
    void findPrevious();
    void goToLine();
    void editorPreference();
    void help();
    void about();
    void customize();
    void leftMarginEdited(int margin);
    void marginDown();
    void marginUp();
    void showRowColumn(int row, int column);
    void updateEditActions();
    void updateLockPanes();
    void showFormatting(bool busy);

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createSideBar();
    void connectEditors();
    void readSettings();
    void writeSettings();
    void finishFormatCommand();
    void updateTitle();
    using Slot = void (CMainFrame::*)();
    // An action with its menu text, its prompt ("status bar text\ntooltip"), what it runs and
    // its keys.
    QAction* createAction(const QString& text, const QString& prompt, Slot slot,
                          const QList<QKeySequence>& keys = {});
    CSQLView* activeEditor() const;

    CLintaroDoc& m_document;
    UserDialogs& m_dialogs;
    CLintaroView* m_view;
    FindReplaceDialog* m_findDialog;
    QToolBar* m_toolBar = nullptr;
    ToolBarSet* m_toolBars = nullptr;
    CustomizeDialog* m_customizeDialog = nullptr;
    QWidgetAction* m_leftMarginAct = nullptr;
    CLeftMarginEditBtn* m_leftMargin = nullptr;
    COutlookBar* m_outlookBar = nullptr;
    QLabel* m_message = nullptr;
    QProgressBar* m_formatProgress = nullptr;
    bool m_formatting = false;
    QLabel* m_rowColumn = nullptr;
    QLabel* m_capsLock = nullptr;
    QLabel* m_numLock = nullptr;
    QLabel* m_scrollLock = nullptr;
    QString m_lastFolder;
    int m_applicationLook;

    QAction* m_openAct = nullptr;
    QAction* m_saveAct = nullptr;
    QAction* m_exitAct = nullptr;
    QAction* m_newAct = nullptr;
    QAction* m_undoAct = nullptr;
    QAction* m_redoAct = nullptr;
    QAction* m_cutAct = nullptr;
    QAction* m_copyAct = nullptr;
    QAction* m_pasteAct = nullptr;
    QAction* m_selectAllAct = nullptr;
    QAction* m_findAct = nullptr;
    QAction* m_replaceAct = nullptr;
    QAction* m_goToAct = nullptr;
    QAction* m_findNextAct = nullptr;
    QAction* m_findPreviousAct = nullptr;
    QAction* m_formatAct = nullptr;
    QAction* m_capitaliseAct = nullptr;
    QAction* m_marginDownAct = nullptr;
    QAction* m_marginUpAct = nullptr;
    QAction* m_toolBarAct = nullptr;
    QAction* m_statusBarAct = nullptr;
    QAction* m_sideBarAct = nullptr;
    QAction* m_editorPreferenceAct = nullptr;
    QAction* m_helpAct = nullptr;
    QAction* m_aboutAct = nullptr;
    QAction* m_customizeAct = nullptr;
};

} // namespace lintaro
