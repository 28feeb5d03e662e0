// The main window's toolbars and their layouts.
#include "ToolBarSet.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QSet>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace lintaro {

namespace {

// The standard bar's layout is stored as one flat list of keys under this path, while the user's
// bars go into an array under the next one, each entry holding an Id, a Title and a Buttons list.
constexpr char kStandardLayoutKey[] = "Workspace/ToolBars/Standard";
constexpr char kUserToolBarsKey[] = "Workspace/ToolBars/User";
constexpr char kIdKey[] = "Id";
constexpr char kTitleKey[] = "Title";
constexpr char kButtonsKey[] = "Buttons";

// A user bar's object name is "ToolBar" followed by its id, e.g. "ToolBar59432" for the first free
// id; Save gets the id back by dropping that prefix, and Restore and freeUserId look bars up in
// the window by this name.
QString UserObjectName(int id) {
    return QStringLiteral("ToolBar%1").arg(id);
}

} // namespace

// Parented to the window, so the set is deleted with it; customize is only stored here and later
// added to every bar's customise menu.
ToolBarSet::ToolBarSet(QMainWindow& window, QAction* customize)
    : QObject(&window), m_window(window), m_customize(customize) {}

// The object name is the command's key in every layout, hence the assertion; each category is
// listed once, in the order first seen, and Command returns the first command with a given key.
void ToolBarSet::AddCommand(const QString& category, QAction* action) {
    Q_ASSERT(!action->objectName().isEmpty());
    m_commands.append(action);
    m_categoryOf.insert(action->objectName(), category);
    if (!m_categories.contains(category)) m_categories.append(category);
}

// The categories in order of first use, then a last "All Commands" entry, which Commands answers
// with every command because it is not among the added categories.
QStringList ToolBarSet::Categories() const {
    return m_categories + QStringList{tr("All Commands")};
}

// Any name not among the added categories gives every command in the order added; otherwise that
// order is kept and filtered by the category recorded for each command's key.
QList<QAction*> ToolBarSet::Commands(const QString& category) const {
    if (!m_categories.contains(category)) return m_commands;
    QList<QAction*> commands;
    for (QAction* action : m_commands)
        if (m_categoryOf.value(action->objectName()) == category) commands.append(action);
    return commands;
}

// A linear search; null for an unknown key, which is how SetLayout and fillCustomizeMenu skip keys
// with no command behind them, the separator key included.
QAction* ToolBarSet::Command(const QString& key) const {
    for (QAction* action : m_commands)
        if (action->objectName() == key) return action;
    return nullptr;
}

// Only the text before the first tab is kept, so the shortcut text goes: "&Save && Close\tCtrl+S"
// becomes "&Save && Close", then "Save \x01 Close", then "Save & Close".
QString ToolBarSet::CommandName(const QAction* action) {
    QString name = action->text().section(u'\t', 0, 0);
    // "&&" is a literal ampersand, a single one marks the access key.
    name.replace(QLatin1String("&&"), QLatin1String("\x01"));
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    return name;
}

// The keys are kept as the layout Reset restores and as the order toggleButton puts ticked buttons
// back into; the fixed object name lets the window's saved state find the bar.
QToolBar* ToolBarSet::AddStandardToolBar(const QString& title, const QStringList& keys) {
    m_standard = m_window.addToolBar(title);
    m_standard->setObjectName(QStringLiteral("Standard"));
    m_standardKeys = keys;
    prepareToolBar(m_standard);
    SetLayout(m_standard, keys);
    return m_standard;
}

// SetLayout takes each action off and puts it back, so every bar's buttons are made anew and only
// the listed commands get their text beside the icon.
void ToolBarSet::ShowTextBeside(const QList<QAction*>& actions) {
    m_withText = actions;
    for (QToolBar* bar : ToolBars()) SetLayout(bar, Layout(bar));
}

// Before AddStandardToolBar has run, only the user's bars are listed.
QList<QToolBar*> ToolBarSet::ToolBars() const {
    QList<QToolBar*> bars;
    if (m_standard) bars.append(m_standard);
    return bars + m_userBars;
}

bool ToolBarSet::IsUserToolBar(const QToolBar* bar) const {
    return m_userBars.contains(const_cast<QToolBar*>(bar));
}

// Walks the bar's actions in order, leaving out its customise button and writing kSeparator for
// each separator.
QStringList ToolBarSet::Layout(const QToolBar* bar) const {
    QStringList keys;
    const QAction* customize = m_customizeButtons.value(bar);
    for (const QAction* action : bar->actions()) {
        if (action == customize) continue;
        keys.append(action->isSeparator() ? QString::fromLatin1(kSeparator) : action->objectName());
    }
    return keys;
}

// The customise button is left in place and every key is inserted before it, so it stays last; a
// bar without a recorded button has a null before-action, which makes each insertion append.
void ToolBarSet::SetLayout(QToolBar* bar, const QStringList& keys) {
    QAction* customize = m_customizeButtons.value(bar);
    for (QAction* action : bar->actions()) {
        if (action == customize) continue;
        bar->removeAction(action);
        // Separators belong to the bar that made them.
        if (action->isSeparator() && action->parent() == bar) delete action;
    }
    // Only command keys are tracked: ["Open", "separator", "Open", "separator"] gives Open and two
    // separators.
    QSet<QString> placed;
    for (const QString& key : keys) {
        if (key == QLatin1String(kSeparator)) {
            bar->insertSeparator(customize);
            continue;
        }
        QAction* action = Command(key);
        if (!action || placed.contains(key)) continue;
        placed.insert(key);
        // A widget exists once, so its command leaves the bar it was on.
        if (qobject_cast<QWidgetAction*>(action))
            for (QToolBar* other : ToolBars())
                if (other != bar && other->actions().contains(action)) {
                    // The other bar changed too; this bar's own change is reported once at the
                    // end.
                    other->removeAction(action);
                    emit changed();
                }
        bar->insertAction(customize, action);
        // A widget taken off a bar was hidden; it shows again on its new one.
        if (qobject_cast<QWidgetAction*>(action))
            if (QWidget* widget = bar->widgetForAction(action)) widget->show();
        if (m_withText.contains(action))
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Emitted even when the layout came out the same as before.
    emit changed();
}

// A user bar gets an empty list, so only its customise button remains.
void ToolBarSet::Reset(QToolBar* bar) {
    SetLayout(bar, bar == m_standard ? m_standardKeys : QStringList());
}

// The id is the lowest one that no toolbar in the window is named for, so the id of a removed bar
// is used again.
QToolBar* ToolBarSet::AddUserToolBar(const QString& title) {
    if (!CanAddUserToolBar()) return nullptr;
    auto* bar = new QToolBar(title, &m_window);
    bar->setObjectName(UserObjectName(freeUserId()));
    m_window.addToolBar(Qt::TopToolBarArea, bar);
    // A bar added to a window already on screen shows only when asked.
    bar->show();
    m_userBars.append(bar);
    prepareToolBar(bar);
    emit changed();
    return bar;
}

// Every bar's title counts, the standard bar's too: with "Custom 1" and "Custom 3" taken, the
// result is "Custom 2".
QString ToolBarSet::NextUserTitle() const {
    QSet<QString> titles;
    for (const QToolBar* bar : ToolBars()) titles.insert(bar->windowTitle());
    for (int number = 1;; ++number) {
        const QString title = tr("Custom %1").arg(number);
        if (!titles.contains(title)) return title;
    }
}

// The standard bar cannot be renamed, and a blank title is ignored; the title is stored trimmed.
void ToolBarSet::RenameUserToolBar(QToolBar* bar, const QString& title) {
    if (!IsUserToolBar(bar) || title.trimmed().isEmpty()) return;
    bar->setWindowTitle(title.trimmed());
    emit changed();
}

// The bar's entry in m_customizeButtons goes first, so no pointer to the deleted bar is kept
// there.
void ToolBarSet::RemoveUserToolBar(QToolBar* bar) {
    if (!IsUserToolBar(bar)) return;
    m_userBars.removeOne(bar);
    m_customizeButtons.remove(bar);
    // The left-margin field must outlive the bar it was on.
    for (QAction* action : bar->actions()) bar->removeAction(action);
    m_window.removeToolBar(bar);
    delete bar;
    emit changed();
}

// The standard bar must exist by now, since Layout reads its actions; each user bar's id is its
// object name without the "ToolBar" prefix.
void ToolBarSet::Save(QSettings& settings) const {
    settings.setValue(kStandardLayoutKey, Layout(m_standard));
    settings.beginWriteArray(kUserToolBarsKey, static_cast<int>(m_userBars.size()));
    for (qsizetype i = 0; i < m_userBars.size(); ++i) {
        const QToolBar* bar = m_userBars[i];
        settings.setArrayIndex(static_cast<int>(i));
        settings.setValue(kIdKey, bar->objectName().mid(QStringLiteral("ToolBar").size()).toInt());
        settings.setValue(kTitleKey, bar->windowTitle());
        settings.setValue(kButtonsKey, Layout(bar));
    }
    settings.endArray();
}

void ToolBarSet::Restore(const QSettings& stored) {
    // QSettings reads arrays only through a writable handle; this one never writes.
    QSettings& settings = const_cast<QSettings&>(stored);
    // Without a stored layout the standard bar keeps the keys it was built with.
    if (settings.contains(kStandardLayoutKey))
        SetLayout(m_standard, settings.value(kStandardLayoutKey).toStringList());
    const int count = settings.beginReadArray(kUserToolBarsKey);
    for (int i = 0; i < count && CanAddUserToolBar(); ++i) {
        settings.setArrayIndex(i);
        const int id = settings.value(kIdKey).toInt();
        const QString title = settings.value(kTitleKey).toString().trimmed();
        const bool taken = m_window.findChild<QToolBar*>(UserObjectName(id)) != nullptr;
        // An entry is skipped when its id lies outside the ten user ids, already names a toolbar
        // in the window, or comes with a blank title.
        if (id < kFirstUserToolBarId || id >= kFirstUserToolBarId + kMaxUserToolBars || taken ||
            title.isEmpty())
            continue;
        // Never null here, because the loop stops once no more user bars can be added. The bar
        // first gets a free id and is then renamed to the stored one, so the window's saved state
        // finds it: stored id 59435 with no user bars yet is named ToolBar59432, then
        // ToolBar59435.
        QToolBar* bar = AddUserToolBar(title);
        bar->setObjectName(UserObjectName(id));
        SetLayout(bar, settings.value(kButtonsKey).toStringList());
    }
    settings.endArray();
}

// Every bar can be moved to any side and float; it ends with the customise button.
void ToolBarSet::prepareToolBar(QToolBar* bar) {
    bar->setIconSize(QSize(16, 16));
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("customizeButton"));
    button->setAutoRaise(true);
    button->setIcon(bar->style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    button->setToolTip(m_customize->text().remove(u'&'));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // The menu is refilled each time it opens, so it shows the bar's layout at that moment.
    connect(menu, &QMenu::aboutToShow, this, [this, bar, menu] { fillCustomizeMenu(bar, menu); });
    button->setMenu(menu);
    // The widget action addWidget returns is recorded, so that Layout leaves it out and SetLayout
    // inserts before it.
    m_customizeButtons.insert(bar, bar->addWidget(button));
}

// The customise button's menu: the bar's buttons to tick on and off, its reset, and the dialog.
void ToolBarSet::fillCustomizeMenu(QToolBar* bar, QMenu* menu) {
    menu->clear();
    QMenu* buttons = menu->addMenu(tr("&Add or Remove Buttons"));
    const QStringList current = Layout(bar);
    // The standard bar offers its built-in keys, then any other key it holds; a user bar offers
    // only what it holds, so a button taken off a user bar is no longer offered there.
    QStringList offered = bar == m_standard ? m_standardKeys : QStringList();
    for (const QString& key : current)
        if (!offered.contains(key)) offered.append(key);
    for (const QString& key : offered) {
        const QAction* command = Command(key);
        if (!command) continue;
        QAction* item = buttons->addAction(command->icon(), CommandName(command));
        item->setCheckable(true);
        item->setChecked(current.contains(key));
        connect(item, &QAction::toggled, this,
                [this, bar, key](bool shown) { toggleButton(bar, key, shown); });
    }
    buttons->addSeparator();
    buttons->addAction(tr("&Reset Toolbar"), this, [this, bar] { Reset(bar); });
    menu->addSeparator();
    menu->addAction(m_customize);
}

// A button ticked back on returns to its first place among the buttons still there.
void ToolBarSet::toggleButton(QToolBar* bar, const QString& key, bool shown) {
    // With built-in keys ["Open", "Save", "separator", "Cut", "Copy"] and a bar holding ["Open",
    // "Copy"], ticking Save looks past the separator and the missing Cut, finds Copy at 1, and
    // gives ["Open", "Save", "Copy"]; a user bar, or no later built-in key present, appends.
    QStringList keys = Layout(bar);
    if (!shown) {
        keys.removeAll(key);
    } else if (!keys.contains(key)) {
        qsizetype at = keys.size();
        if (bar == m_standard)
            for (qsizetype i = m_standardKeys.indexOf(key) + 1; i < m_standardKeys.size(); ++i) {
                const qsizetype next = keys.indexOf(m_standardKeys[i]);
                if (m_standardKeys[i] != QLatin1String(kSeparator) && next >= 0) {
                    at = next;
                    break;
                }
            }
        keys.insert(at, key);
    }
    SetLayout(bar, keys);
}

int ToolBarSet::freeUserId() const {
    for (int id = kFirstUserToolBarId;; ++id)
        if (!m_window.findChild<QToolBar*>(UserObjectName(id))) return id;
}

} // namespace lintaro
