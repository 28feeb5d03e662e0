// The option forms' common part.
#include "FormOptDlg.h"

#include "OptionControls.h"
#include "document/DocumentView.h"
#include "document/EngineText.h"
#include "document/LintaroDoc.h"
#include "document/SQLView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace lintaro {

namespace {

// Room around and between the rows, kept small so that the tallest page fits a usual window.
constexpr int kGroupMargin = 8;
constexpr int kRowSpacing = 4;

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CFormOptDlg::CFormOptDlg(CLintaroDoc& document, QWidget* parent)
    : QWidget(parent), m_document(document), m_layout(new QVBoxLayout(this)) {
    m_layout->addStretch();
}

COptions& CFormOptDlg::Options() {
    return m_document.Parser().Options();
}

// ---- building the form ----

QGridLayout* CFormOptDlg::AddGrid() {
    auto* grid = new QGridLayout;
    m_layout->insertLayout(m_layout->count() - 1, grid);
    setUpGrid(grid);
    return grid;
}

QGridLayout* CFormOptDlg::AddGroup(const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(kGroupMargin, kGroupMargin / 2, kGroupMargin, kGroupMargin);
    m_layout->insertWidget(m_layout->count() - 1, box);
    setUpGrid(grid);
    return grid;
}

// The controls of all grids stand in one column, right of the widest label.
void CFormOptDlg::setUpGrid(QGridLayout* grid) {
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(kRowSpacing);
    m_grids.append(grid);
}

void CFormOptDlg::addRow(QGridLayout* grid, OptionId option, QWidget* control) {
    const int row = grid->rowCount();
    auto* label = new QLabel(Text(Describe(option).label), this);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    control->setObjectName(Text(Describe(option).member));
    // Grids inside group boxes stand further right; the controls of all grids line up.
    auto indent = [this](QGridLayout* of) { return of->parentWidget() == this ? 0 : kGroupMargin; };
    m_labelWidth = std::max(m_labelWidth, label->sizeHint().width() + indent(grid));
    for (QGridLayout* each : m_grids)
        each->setColumnMinimumWidth(0, m_labelWidth - indent(each));
}

ChoiceCombo* CFormOptDlg::AddChoice(QGridLayout* grid, OptionId option) {
    const COptions::COptElInfo& info = Options().Entry(option);
    auto* combo = new ChoiceCombo(Describe(option).choices, this);
    combo->SelectValue(EntryValue(info));
    addRow(grid, option, combo);
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, &info] {
        // An item the list does not map stores nothing.
        const std::optional<int32_t> value = combo->SelectedValue();
        if (!value) return;
        StoreEntryValue(info, *value);
        stored();
    });
    return combo;
}

QCheckBox* CFormOptDlg::AddCheckBox(QGridLayout* grid, OptionId option) {
    const COptions::COptElInfo& info = Options().Entry(option);
    auto* box = new QCheckBox(Text(Describe(option).label), this);
    box->setObjectName(Text(Describe(option).member));
    box->setChecked(EntryValue(info) != 0);
    grid->addWidget(box, grid->rowCount(), 0, 1, 2);
    connect(box, &QCheckBox::clicked, this, [this, box, &info] {
        StoreEntryValue(info, box->isChecked() ? 1 : 0);
        stored();
    });
    return box;
}

NumberEdit* CFormOptDlg::AddNumber(QGridLayout* grid, OptionId option) {
    const COptions::COptElInfo& info = Options().Entry(option);
    auto* edit = new NumberEdit(Describe(option).range, this);
    edit->SetValue(EntryValue(info));
    addRow(grid, option, edit);
    // Every keystroke that changes the text is applied; the edit takes only numbers in range.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, &info] {
        StoreEntryValue(info, edit->Value());
        stored();
    });
    return edit;
}

// ---- a change ----

void CFormOptDlg::stored() {
    UpdateEnabling();
    applyChange();
    emit optionChanged();
}

// The engine formats its last input again, in the mode of the last command (Format before any);
// the text now in "SQL Input" is not read. An empty result leaves "SQL Output" as it is, so
// nothing shows before the first command. The output tab is not brought to the front, and keeps
// its caret and scroll position as far as the new text allows. A large input is formatted while
// the window goes on, and its output shows once it is done.
void CFormOptDlg::applyChange() {
    m_document.Request(m_document.LastMode(),
                       [this](const std::u16string& result) { showResult(result); });
}

void CFormOptDlg::showResult(const std::u16string& result) {
    DocumentView* view = m_document.View();
    if (result.empty() || !view) return;
    CSQLView* output = view->GetView(DocumentView::kOutputLabel);
    const long firstLine = output->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long caret = output->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long line = output->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
    const long column = output->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, caret);
    output->setText(FromEngineText(result));
    output->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                          output->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, line, column));
    output->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, firstLine);
}

void CFormOptDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace lintaro
