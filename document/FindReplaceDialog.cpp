// The find and replace dialog.
#include "FindReplaceDialog.h"

#include "SQLView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lintaro {

// The search settings are held by reference and shared with the caller, so they must outlive the
// dialog; each step writes into them, and the next ShowFor reads them back.
FindReplaceDialog::FindReplaceDialog(SearchSettings& search, QWidget* parent)
    : QDialog(parent), m_search(search) {
    m_findText = new QLineEdit(this);
    m_findText->setObjectName("findText");
    m_replaceText = new QLineEdit(this);
    m_replaceText->setObjectName("replaceText");
    auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
    findLabel->setBuddy(m_findText);
    m_replaceLabel = new QLabel(tr("Re&place with:"), this);
    m_replaceLabel->setBuddy(m_replaceText);
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_matchCase->setObjectName("matchCase");
    m_wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    m_wholeWord->setObjectName("wholeWord");
    auto* direction = new QGroupBox(tr("Direction"), this);
    m_up = new QRadioButton(tr("&Up"), direction);
    m_up->setObjectName("up");
    m_down = new QRadioButton(tr("&Down"), direction);
    // Down is the starting direction; Up has no slot, since the steps only ask whether Down is
    // checked.
    m_down->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);
    m_status = new QLabel(this);

    m_findButton = new QPushButton(tr("&Find Next"), this);
    m_findButton->setDefault(true);
    // The replace widgets are always built; ShowFor hides them when it opens the dialog for Find.
    m_replaceButton = new QPushButton(tr("&Replace"), this);
    m_replaceAllButton = new QPushButton(tr("Replace &All"), this);
    auto* closeButton = new QPushButton(tr("Close"), this);
    connect(m_findButton, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(m_replaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceCurrent);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_findText, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replaceText, 1, 1);
    fields->addWidget(m_matchCase, 2, 0, 1, 2);
    fields->addWidget(m_wholeWord, 3, 0, 1, 2);
    fields->addWidget(direction, 4, 0, 1, 2);
    fields->addWidget(m_status, 5, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_findButton);
    buttons->addWidget(m_replaceButton);
    buttons->addWidget(m_replaceAllButton);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

void FindReplaceDialog::ShowFor(CSQLView* editor, bool replace) {
    // Held in a QPointer, so an editor destroyed while the dialog is open turns into null and
    // every step then does nothing.
    m_editor = editor;
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    m_replaceLabel->setVisible(replace);
    m_replaceText->setVisible(replace);
    m_replaceButton->setVisible(replace);
    m_replaceAllButton->setVisible(replace);
    const QString selection = editor ? editor->selectedText() : QString();
    // A selection is offered only when it is non-empty and on one line: selecting SELECT fills the
    // field with SELECT, while a two-line selection gives the remembered text.
    m_findText->setText(!selection.isEmpty() && !selection.contains(u'\n') ? selection
                                                                           : m_search.text);
    // The boxes show what the last step used.
    m_matchCase->setChecked(m_search.matchCase);
    m_wholeWord->setChecked(m_search.wholeWord);
    m_status->clear();
    // The field takes the focus before the dialog shows: showing it gives the focus back to
    // whatever had it when the dialog closed, and a button that gets it (Close, say) becomes the
    // one that Enter presses. Enter finds.
    m_findText->selectAll();
    m_findText->setFocus();
    m_findButton->setDefault(true);
    show();
    raise();
    activateWindow();
    m_findText->setFocus();
}

QString FindReplaceDialog::Status() const {
    return m_status->text();
}

// Runs first in every step, so the shared settings always hold what was last searched for and an
// old status message goes.
void FindReplaceDialog::takeSettings() {
    m_search.text = m_findText->text();
    m_search.matchCase = m_matchCase->isChecked();
    m_search.wholeWord = m_wholeWord->isChecked();
    m_status->clear();
}

// Only a failure is shown; after a success the status stays empty, cleared by takeSettings.
void FindReplaceDialog::report(bool found) {
    if (!found) m_status->setText(tr("Cannot find \"%1\".").arg(m_search.text));
}

void FindReplaceDialog::findNext() {
    takeSettings();
    // With no editor or nothing to find, the step only stores the settings.
    if (!m_editor || m_search.text.isEmpty()) return;
    report(m_editor->Search(m_search.text, m_down->isChecked()));
}

void FindReplaceDialog::replaceCurrent() {
    takeSettings();
    if (!m_editor || m_search.text.isEmpty()) return;
    // Only a selection that matches is replaced, as after Find Next selected it; the search that
    // follows always goes forward, whatever the direction buttons say.
    if (m_editor->SelectionMatches(m_search.text))
        m_editor->replaceSelectedText(m_replaceText->text());
    report(m_editor->Search(m_search.text, true));
}

void FindReplaceDialog::replaceAll() {
    takeSettings();
    if (!m_editor || m_search.text.isEmpty()) return;
    // Zero replacements report the text as not found; one gets the singular message, and 3 gives
    // "3 occurrences replaced."
    const int count = m_editor->ReplaceAll(m_search.text, m_replaceText->text());
    if (count == 0)
        report(false);
    else
        m_status->setText(count == 1 ? tr("1 occurrence replaced.")
                                     : tr("%1 occurrences replaced.").arg(count));
}

} // namespace lintaro
