// The main window's toolbars as the user arranged them: the built-in "Standard" bar and up to ten
// bars of the user's own, each a row of commands and separators. The arrangement is kept from one
// start to the next.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QMainWindow;
class QMenu;
class QSettings;
class QToolBar;

namespace lintaro {

class ToolBarSet : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxUserToolBars = 10;
    // The ids of the user's bars; a bar's id names it in the window's saved layout.
    static constexpr int kFirstUserToolBarId = 59432;
    // The key of a separator in a bar's layout; every other key is a command's object name.
    static constexpr char kSeparator[] = "separator";

    // customize opens the customisation dialog; every bar offers it on its customise button.
    ToolBarSet(QMainWindow& window, QAction* customize);

    // A command that may go on a bar, listed under its category (the menu it belongs to). Its
    // object name is its key in stored layouts.
    void AddCommand(const QString& category, QAction* action);
    QStringList Categories() const;
    QList<QAction*> Commands(const QString& category) const;
    QList<QAction*> AllCommands() const { return m_commands; }
    QAction* Command(const QString& key) const;
    // The command's name without its access key and key text, e.g. "Open..." for "&Open...\tCtrl+O".
    static QString CommandName(const QAction* action);

    // The built-in bar, laid out as keys says: its contents at first and after a reset.
    QToolBar* AddStandardToolBar(const QString& title, const QStringList& keys);
    // Commands whose buttons show their text beside the image, on whichever bar they are.
    void ShowTextBeside(const QList<QAction*>& actions);

    // The standard bar first, then the user's bars in the order they were made.
    QList<QToolBar*> ToolBars() const;
    bool IsUserToolBar(const QToolBar* bar) const;
    QStringList Layout(const QToolBar* bar) const;
    // Unknown keys are skipped, a command twice on one bar keeps its first place, and a command
    // with a widget of its own (the left-margin field) moves here from any other bar.
    void SetLayout(QToolBar* bar, const QStringList& keys);
    // The standard bar gets its first contents back; a user's bar is emptied.
    void Reset(QToolBar* bar);

    bool CanAddUserToolBar() const { return m_userBars.size() < kMaxUserToolBars; }
    // A new empty bar at the top of the window; null when there are ten already.
    QToolBar* AddUserToolBar(const QString& title);
    // The title a new bar is offered: "Custom 1", "Custom 2", ..., one no bar has.
    QString NextUserTitle() const;
    void RenameUserToolBar(QToolBar* bar, const QString& title);
    void RemoveUserToolBar(QToolBar* bar);

    // Writes the user's bars and every bar's layout. Restoring happens before the window's own
    // state, so that the bars it places exist; what cannot be read is left as built.
    void Save(QSettings& settings) const;
    void Restore(const QSettings& settings);

signals:
    // A bar was added, removed, renamed or laid out anew.
    void changed();

private:
    void prepareToolBar(QToolBar* bar);
    void fillCustomizeMenu(QToolBar* bar, QMenu* menu);
    void toggleButton(QToolBar* bar, const QString& key, bool shown);
    int freeUserId() const;

    QMainWindow& m_window;
    QAction* m_customize;
    QList<QAction*> m_commands;
    QStringList m_categories;
    QHash<QString, QString> m_categoryOf; // by key
    QList<QAction*> m_withText;
    QToolBar* m_standard = nullptr;
    QStringList m_standardKeys;
    QList<QToolBar*> m_userBars;
    // Each bar's customise button, which stays last whatever the layout.
    QHash<const QToolBar*, QAction*> m_customizeButtons;
};

} // namespace lintaro
