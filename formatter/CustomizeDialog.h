// "Customize": the user arranges the toolbars. The commands page puts commands of any menu on
// any bar and orders them; the toolbars page shows and hides bars, makes, renames, deletes and
// resets them. Every change shows on the window at once; the dialog stays open beside it.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace lintaro {

class ToolBarSet;
class UserDialogs;

class CustomizeDialog : public QDialog {
    Q_OBJECT
public:
    CustomizeDialog(ToolBarSet& toolBars, UserDialogs& dialogs, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return m_pages; }

    // Commands page: the categories, the commands of the chosen one, the bar being arranged and
    // its buttons.
    QListWidget* CategoryList() const { return m_categories; }
    QListWidget* CommandList() const { return m_commands; }
    QComboBox* ToolBarChoice() const { return m_toolBarChoice; }
    QListWidget* ButtonList() const { return m_buttons; }
    // Toolbars page: every bar, ticked while it shows.
    QListWidget* ToolBarList() const { return m_toolBarList; }

    void AddCommand();
    void AddSeparator();
    void RemoveButton();
    void MoveButton(int step);
    void NewToolBar();
    void RenameToolBar();
    void DeleteToolBar();
    void ResetToolBar();

private:
    QWidget* createCommandsPage();
    QWidget* createToolBarsPage();
    void showCommands();
    void refresh();
    void showButtons();
    void updateButtons();
    QToolBar* arrangedBar() const;
    QToolBar* listedBar() const;

    ToolBarSet& m_toolBars;
    UserDialogs& m_dialogs;
    QTabWidget* m_pages;
    QListWidget* m_categories = nullptr;
    QListWidget* m_commands = nullptr;
    QComboBox* m_toolBarChoice = nullptr;
    QListWidget* m_buttons = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_addSeparator = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_moveUp = nullptr;
    QPushButton* m_moveDown = nullptr;
    QListWidget* m_toolBarList = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_reset = nullptr;
    bool m_refreshing = false;
};

} // namespace lintaro
