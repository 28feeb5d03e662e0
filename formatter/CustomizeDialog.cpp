// The toolbar customisation dialog.
#include "CustomizeDialog.h"

#include "ToolBarSet.h"
#include "UserDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace lintaro {

namespace {

// Item data role for the key that ToolBarSet uses. In the commands list it is the action's object
// name; in the buttons list it is the layout key, a command or the separator.
constexpr int kKeyRole = Qt::UserRole;

// Not auto-default, so Enter does not press whichever of these buttons has focus.
QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QListWidget* List(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setIconSize(QSize(16, 16));
    return list;
}

} // namespace

// Both pages are built before refresh, because refresh fills the bar combo and the bar list and
// enables buttons on both pages. Every change ToolBarSet reports rebuilds the lists through
// refresh.
CustomizeDialog::CustomizeDialog(ToolBarSet& toolBars, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_toolBars(toolBars), m_dialogs(dialogs), m_pages(new QTabWidget(this)) {
    setWindowTitle(tr("Customize"));
    // Not modal, so the main window and its bars stay usable while the dialog is open.
    setModal(false);
    m_pages->addTab(createCommandsPage(), tr("&Commands"));
    m_pages->addTab(createToolBarsPage(), tr("&Toolbars"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);

    connect(&m_toolBars, &ToolBarSet::changed, this, &CustomizeDialog::refresh);
    refresh();
    // Selecting the first category fires showCommands, which fills the commands list now that
    // every widget exists.
    m_categories->setCurrentRow(0);
}

QWidget* CustomizeDialog::createCommandsPage() {
    auto* page = new QWidget(this);
    m_categories = List("categories", page);
    m_commands = List("commands", page);
    m_toolBarChoice = new QComboBox(page);
    m_toolBarChoice->setObjectName("toolBar");
    m_buttons = List("buttons", page);
    m_add = Button(tr("&Add >"), "add", page);
    m_addSeparator = Button(tr("Add &Separator"), "addSeparator", page);
    m_remove = Button(tr("< &Remove"), "remove", page);
    m_moveUp = Button(tr("Move &Up"), "moveUp", page);
    m_moveDown = Button(tr("Move Do&wn"), "moveDown", page);
    // The categories are added before any signal below is connected, so no handler runs while the
    // toolbars page does not exist yet.
    for (const QString& category : m_toolBars.Categories()) m_categories->addItem(category);

    auto* categoriesLabel = new QLabel(tr("Cat&egories:"), page);
    categoriesLabel->setBuddy(m_categories);
    auto* commandsLabel = new QLabel(tr("Comman&ds:"), page);
    commandsLabel->setBuddy(m_commands);
    auto* toolBarLabel = new QLabel(tr("Tool&bar:"), page);
    toolBarLabel->setBuddy(m_toolBarChoice);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(m_add);
    middle->addWidget(m_addSeparator);
    middle->addWidget(m_remove);
    middle->addStretch();
    auto* order = new QVBoxLayout;
    order->addStretch();
    order->addWidget(m_moveUp);
    order->addWidget(m_moveDown);
    order->addStretch();
    auto* layout = new QGridLayout(page);
    layout->addWidget(categoriesLabel, 0, 0);
    layout->addWidget(commandsLabel, 0, 1);
    layout->addWidget(toolBarLabel, 0, 3);
    layout->addWidget(m_toolBarChoice, 0, 4);
    layout->addWidget(m_categories, 1, 0);
    layout->addWidget(m_commands, 1, 1);
    layout->addLayout(middle, 1, 2);
    layout->addWidget(m_buttons, 1, 3, 1, 2);
    layout->addLayout(order, 1, 5);
    for (int column : {0, 1, 4}) layout->setColumnStretch(column, 1);

    connect(m_categories, &QListWidget::currentRowChanged, this, &CustomizeDialog::showCommands);
    // The clear and addItem calls in refresh also fire this signal; showButtons ignores those
    // calls while m_refreshing is set.
    connect(m_toolBarChoice, &QComboBox::currentIndexChanged, this, &CustomizeDialog::showButtons);
    connect(m_commands, &QListWidget::currentRowChanged, this, &CustomizeDialog::updateButtons);
    // A double-click adds the command just as the Add button does.
    connect(m_commands, &QListWidget::itemDoubleClicked, this, &CustomizeDialog::AddCommand);
    connect(m_buttons, &QListWidget::currentRowChanged, this, &CustomizeDialog::updateButtons);
    connect(m_add, &QPushButton::clicked, this, &CustomizeDialog::AddCommand);
    connect(m_addSeparator, &QPushButton::clicked, this, &CustomizeDialog::AddSeparator);
    connect(m_remove, &QPushButton::clicked, this, &CustomizeDialog::RemoveButton);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { MoveButton(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { MoveButton(1); });
    return page;
}

QWidget* CustomizeDialog::createToolBarsPage() {
    auto* page = new QWidget(this);
    m_toolBarList = List("toolBars", page);
    m_new = Button(tr("&New..."), "new", page);
    m_rename = Button(tr("Rena&me..."), "rename", page);
    m_delete = Button(tr("&Delete"), "delete", page);
    m_reset = Button(tr("R&eset"), "reset", page);
    auto* label = new QLabel(tr("Tool&bars:"), page);
    label->setBuddy(m_toolBarList);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {m_new, m_rename, m_delete, m_reset}) side->addWidget(button);
    side->addStretch();
    auto* layout = new QGridLayout(page);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_toolBarList, 1, 0);
    layout->addLayout(side, 1, 1);

    connect(m_toolBarList, &QListWidget::currentRowChanged, this,
            &CustomizeDialog::updateButtons);
    // Ticking a bar shows it, as its entry in the bars' context menu does.
    connect(m_toolBarList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Set while refresh rebuilds the list, when the changes do not come from the user.
        if (m_refreshing) return;
        const QList<QToolBar*> bars = m_toolBars.ToolBars();
        const int row = m_toolBarList->row(item);
        if (row < 0 || row >= bars.size()) return;
        QAction* shown = bars[row]->toggleViewAction();
        // Triggered only when the states differ, since a trigger toggles the bar. The toggled
        // signal then reaches refresh, which rebuilds the list.
        if (shown->isChecked() != (item->checkState() == Qt::Checked)) shown->trigger();
    });
    connect(m_new, &QPushButton::clicked, this, &CustomizeDialog::NewToolBar);
    connect(m_rename, &QPushButton::clicked, this, &CustomizeDialog::RenameToolBar);
    connect(m_delete, &QPushButton::clicked, this, &CustomizeDialog::DeleteToolBar);
    connect(m_reset, &QPushButton::clicked, this, &CustomizeDialog::ResetToolBar);
    return page;
}

void CustomizeDialog::showCommands() {
    // Rebuilds the list for the current category; with no category selected, it stays empty.
    m_commands->clear();
    const QListWidgetItem* category = m_categories->currentItem();
    if (!category) return;
    for (const QAction* action : m_toolBars.Commands(category->text())) {
        auto* item = new QListWidgetItem(action->icon(), ToolBarSet::CommandName(action));
        item->setData(kKeyRole, action->objectName());
        m_commands->addItem(item);
    }
    // Selects the first command. An empty list has no row, and updateButtons then disables Add.
    m_commands->setCurrentRow(0);
    updateButtons();
}

// The bars as they are now, keeping what the user had chosen in the lists.
void CustomizeDialog::refresh() {
    // The flag keeps showButtons and the check-box handler idle until both lists are complete. The
    // arranged bar and the listed row are read first, because clearing the widgets resets them.
    m_refreshing = true;
    QToolBar* arranged = arrangedBar();
    const int listedRow = m_toolBarList->currentRow();
    m_toolBarChoice->clear();
    m_toolBarList->clear();
    const QList<QToolBar*> bars = m_toolBars.ToolBars();
    for (QToolBar* bar : bars) {
        m_toolBarChoice->addItem(bar->windowTitle());
        auto* item = new QListWidgetItem(bar->windowTitle());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(bar->toggleViewAction()->isChecked() ? Qt::Checked : Qt::Unchecked);
        m_toolBarList->addItem(item);
        // UniqueConnection matters because every refresh reconnects every bar. Without it, one
        // show or hide of a bar would run refresh once for each earlier refresh.
        connect(bar->toggleViewAction(), &QAction::toggled, this, &CustomizeDialog::refresh,
                Qt::UniqueConnection);
    }
    // indexOf gives -1 for a bar that is no longer in the set, such as one just deleted, and the
    // combo then falls back to the first bar.
    m_toolBarChoice->setCurrentIndex(std::max<int>(0, static_cast<int>(bars.indexOf(arranged))));
    // Keeps the listed row in range: row 4 with three bars left becomes 2, and -1 becomes 0.
    m_toolBarList->setCurrentRow(
        std::clamp(listedRow, 0, static_cast<int>(bars.size()) - 1));
    m_refreshing = false;
    // showButtons did nothing during the rebuild, so it runs once here.
    showButtons();
}

void CustomizeDialog::showButtons() {
    if (m_refreshing) return;
    // The selected row is read before clearing, so the same position can be selected again.
    const int row = m_buttons->currentRow();
    m_buttons->clear();
    if (QToolBar* bar = arrangedBar()) {
        for (const QString& key : m_toolBars.Layout(bar)) {
            // A key that Command does not resolve to an action is shown as a separator line. The
            // item keeps its key either way.
            const QAction* action = m_toolBars.Command(key);
            auto* item = action ? new QListWidgetItem(action->icon(), ToolBarSet::CommandName(action))
                                : new QListWidgetItem(tr("--- Separator ---"));
            item->setData(kKeyRole, key);
            m_buttons->addItem(item);
        }
    }
    // min pulls a row back from past the new end: row 5 on a bar of three buttons becomes 2. An
    // empty bar gives -1, meaning no selection.
    m_buttons->setCurrentRow(std::min(row, m_buttons->count() - 1));
    updateButtons();
}

void CustomizeDialog::updateButtons() {
    // Add needs both a bar and a command; Add Separator needs only a bar. Remove and the Move
    // buttons need a chosen button, and Move Down also needs one below it.
    const bool arranging = arrangedBar() != nullptr;
    const int row = m_buttons->currentRow();
    m_add->setEnabled(arranging && m_commands->currentItem());
    m_addSeparator->setEnabled(arranging);
    m_remove->setEnabled(row >= 0);
    m_moveUp->setEnabled(row > 0);
    m_moveDown->setEnabled(row >= 0 && row + 1 < m_buttons->count());
    const QToolBar* listed = listedBar();
    // Rename and Delete apply to user bars only, while Reset applies to any listed bar.
    const bool own = listed && m_toolBars.IsUserToolBar(listed);
    m_new->setEnabled(m_toolBars.CanAddUserToolBar());
    m_rename->setEnabled(own);
    m_delete->setEnabled(own);
    m_reset->setEnabled(listed != nullptr);
}

QToolBar* CustomizeDialog::arrangedBar() const {
    // QList::value returns null for an index out of range, such as -1 when the combo is empty, so
    // callers check for null.
    return m_toolBars.ToolBars().value(m_toolBarChoice->currentIndex());
}

QToolBar* CustomizeDialog::listedBar() const {
    return m_toolBars.ToolBars().value(m_toolBarList->currentRow());
}

// ---- commands page ----

// The chosen command goes after the chosen button, or last when none is chosen.
void CustomizeDialog::AddCommand() {
    QToolBar* bar = arrangedBar();
    const QListWidgetItem* command = m_commands->currentItem();
    if (!bar || !command) return;
    QStringList keys = m_toolBars.Layout(bar);
    const QString key = command->data(kKeyRole).toString();
    // A command appears on a bar at most once: adding it again only selects its existing button.
    if (keys.contains(key)) {
        m_buttons->setCurrentRow(static_cast<int>(keys.indexOf(key)));
        return;
    }
    // The new button goes after the chosen one, so row 2 gives 3. With no button chosen, it goes
    // at the end.
    const int at = m_buttons->currentRow() < 0 ? static_cast<int>(keys.size())
                                               : m_buttons->currentRow() + 1;
    keys.insert(at, key);
    m_toolBars.SetLayout(bar, keys);
    m_buttons->setCurrentRow(at);
}

void CustomizeDialog::AddSeparator() {
    QToolBar* bar = arrangedBar();
    if (!bar) return;
    // Separators can repeat, so unlike AddCommand there is no duplicate check.
    QStringList keys = m_toolBars.Layout(bar);
    const int at = m_buttons->currentRow() < 0 ? static_cast<int>(keys.size())
                                               : m_buttons->currentRow() + 1;
    keys.insert(at, QString::fromLatin1(ToolBarSet::kSeparator));
    m_toolBars.SetLayout(bar, keys);
    m_buttons->setCurrentRow(at);
}

void CustomizeDialog::RemoveButton() {
    QToolBar* bar = arrangedBar();
    const int row = m_buttons->currentRow();
    if (!bar || row < 0) return;
    QStringList keys = m_toolBars.Layout(bar);
    // Removes by position, because all separators share one key.
    keys.removeAt(row);
    m_toolBars.SetLayout(bar, keys);
    // The selection stays at the same position, or moves to the new last row.
    m_buttons->setCurrentRow(std::min(row, m_buttons->count() - 1));
}

void CustomizeDialog::MoveButton(int step) {
    QToolBar* bar = arrangedBar();
    const int row = m_buttons->currentRow();
    // With no bar, the key list is empty, so the range check below returns before SetLayout is
    // reached.
    QStringList keys = bar ? m_toolBars.Layout(bar) : QStringList();
    const int to = row + step;
    // Row 0 with step -1 gives -1, and the last row with step 1 gives the count; both do nothing.
    if (row < 0 || to < 0 || to >= keys.size()) return;
    keys.move(row, to);
    m_toolBars.SetLayout(bar, keys);
    m_buttons->setCurrentRow(to);
}

// ---- toolbars page ----

void CustomizeDialog::NewToolBar() {
    if (!m_toolBars.CanAddUserToolBar()) return;
    // The proposed name comes from NextUserTitle.
    const QString title = m_dialogs.AskText(this, tr("New Toolbar"), tr("&Toolbar name:"),
                                            m_toolBars.NextUserTitle());
    // A null title means the user cancelled. A non-null title that is blank was entered empty and
    // gets the warning.
    if (title.isNull()) return;
    if (title.trimmed().isEmpty()) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning, tr("A toolbar needs a name."));
        return;
    }
    // The name is stored trimmed.
    QToolBar* bar = m_toolBars.AddUserToolBar(title.trimmed());
    // refresh builds the combo and the list from ToolBars in its order, so one index selects the
    // new bar in both.
    const int row = static_cast<int>(m_toolBars.ToolBars().indexOf(bar));
    m_toolBarList->setCurrentRow(row);
    m_toolBarChoice->setCurrentIndex(row);
}

void CustomizeDialog::RenameToolBar() {
    QToolBar* bar = listedBar();
    // Only user bars can be renamed, matching what updateButtons enables.
    if (!bar || !m_toolBars.IsUserToolBar(bar)) return;
    const QString title =
        m_dialogs.AskText(this, tr("Rename Toolbar"), tr("&Toolbar name:"), bar->windowTitle());
    if (title.isNull()) return;
    if (title.trimmed().isEmpty()) {
        m_dialogs.ShowMessage(this, QMessageBox::Warning, tr("A toolbar needs a name."));
        return;
    }
    m_toolBars.RenameUserToolBar(bar, title);
}

void CustomizeDialog::DeleteToolBar() {
    QToolBar* bar = listedBar();
    if (!bar || !m_toolBars.IsUserToolBar(bar)) return;
    // Nothing changes unless the user confirms.
    if (!m_dialogs.Confirm(
            this, tr("Are you sure you want to delete the '%1' toolbar?").arg(bar->windowTitle())))
        return;
    m_toolBars.RemoveUserToolBar(bar);
}

void CustomizeDialog::ResetToolBar() {
    QToolBar* bar = listedBar();
    if (!bar) return;
    // The question depends on whether the bar is a user bar: it asks about emptying a user bar, or
    // undoing the changes to any other bar.
    const QString question =
        m_toolBars.IsUserToolBar(bar)
            ? tr("Are you sure you want to remove every button from the '%1' toolbar?")
            : tr("Are you sure you want to reset the changes made to the '%1' toolbar?");
    if (!m_dialogs.Confirm(this, question.arg(bar->windowTitle()))) return;
    m_toolBars.Reset(bar);
}

} // namespace lintaro
