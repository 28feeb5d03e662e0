// The editors' preference dialog.
#include "EditorPreferenceDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lintaro {

namespace {

// Bounds of the spin boxes; setValue clamps a loaded value outside them, so a FontSize of 100
// shows, and is returned, as 72.
constexpr int kMinFontSize = 4, kMaxFontSize = 72;
constexpr int kMinTabWidth = 1, kMaxTabWidth = 16;
// One line with a keyword, a name and a comment, drawn in the looks of the style chosen in the
// list.
constexpr char kSampleText[] = "SELECT name FROM t -- note";

} // namespace

// The dialog edits its own copy of the configuration; the caller sees the changes only through
// Configuration(), so a cancelled dialog leaves the original as it was.
EditorPreferenceDialog::EditorPreferenceDialog(const EditorConfiguration& configuration,
                                               const EditorDisplaySettings& display,
                                               QWidget* parent)
    : QDialog(parent), m_configuration(configuration) {
    setWindowTitle(tr("Editor Preference"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(createFontBox());
    left->addWidget(createDisplayBox());
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(createStyleBox(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    // The two display boxes have no slots; only DisplaySettings reads them.
    m_lineNumbers->setChecked(display.lineNumbers);
    m_selectionMargin->setChecked(display.selectionMargin);
    // Choosing the first row emits currentRowChanged, which fills the bold and italic boxes and
    // draws the sample; it comes last because showSample reads the font, size and sample widgets
    // built above.
    m_styles->setCurrentRow(0);
}

QGroupBox* EditorPreferenceDialog::createFontBox() {
    auto* box = new QGroupBox(tr("Font"), this);
    m_font = new QFontComboBox(box);
    m_font->setObjectName("font");
    // Values are set before the connects below: a change signal now would call showSample before
    // the style list and the sample exist.
    m_font->setCurrentFont(m_configuration.font);
    m_size = new QSpinBox(box);
    m_size->setObjectName("fontSize");
    m_size->setRange(kMinFontSize, kMaxFontSize);
    m_size->setValue(m_configuration.font.pointSize());
    m_tabWidth = new QSpinBox(box);
    m_tabWidth->setObjectName("tabWidth");
    m_tabWidth->setRange(kMinTabWidth, kMaxTabWidth);
    m_tabWidth->setValue(m_configuration.tabWidth);
    // Only font and size redraw the sample; the tab width does not show in it.
    connect(m_font, &QFontComboBox::currentFontChanged, this, &EditorPreferenceDialog::fontChanged);
    connect(m_size, &QSpinBox::valueChanged, this, &EditorPreferenceDialog::fontChanged);

    auto* form = new QFormLayout(box);
    form->addRow(tr("&Font:"), m_font);
    form->addRow(tr("&Size:"), m_size);
    form->addRow(tr("&Tab width:"), m_tabWidth);
    return box;
}

QGroupBox* EditorPreferenceDialog::createDisplayBox() {
    auto* box = new QGroupBox(tr("Display"), this);
    m_lineNumbers = new QCheckBox(tr("&Line numbers"), box);
    m_lineNumbers->setObjectName("lineNumbers");
    m_selectionMargin = new QCheckBox(tr("Selection &margin"), box);
    m_selectionMargin->setObjectName("selectionMargin");
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_lineNumbers);
    layout->addWidget(m_selectionMargin);
    return box;
}

QGroupBox* EditorPreferenceDialog::createStyleBox() {
    auto* box = new QGroupBox(tr("Colours"), this);
    m_styles = new QListWidget(box);
    m_styles->setObjectName("styles");
    // Rows are added in the order of the styles, so a row's index is its style's index.
    for (const SqlTextStyle& style : m_configuration.styles)
        m_styles->addItem(style.label);
    m_foreground = new QPushButton(tr("F&oreground..."), box);
    m_foreground->setObjectName("foreground");
    m_background = new QPushButton(tr("&Background..."), box);
    m_background->setObjectName("background");
    m_bold = new QCheckBox(tr("B&old"), box);
    m_bold->setObjectName("bold");
    m_italic = new QCheckBox(tr("&Italic"), box);
    m_italic->setObjectName("italic");
    m_sample = new QLabel(kSampleText, box);
    m_sample->setObjectName("sample");
    m_sample->setAutoFillBackground(true);
    m_sample->setMargin(6);
    connect(m_styles, &QListWidget::currentRowChanged, this, &EditorPreferenceDialog::styleChosen);
    connect(m_foreground, &QPushButton::clicked, this, &EditorPreferenceDialog::chooseForeground);
    connect(m_background, &QPushButton::clicked, this, &EditorPreferenceDialog::chooseBackground);
    connect(m_bold, &QCheckBox::toggled, this, &EditorPreferenceDialog::boldToggled);
    connect(m_italic, &QCheckBox::toggled, this, &EditorPreferenceDialog::italicToggled);

    auto* controls = new QVBoxLayout;
    controls->addWidget(m_foreground);
    controls->addWidget(m_background);
    controls->addWidget(m_bold);
    controls->addWidget(m_italic);
    controls->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(m_styles, 1);
    row->addLayout(controls);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row);
    layout->addWidget(m_sample);
    return box;
}

SqlTextStyle& EditorPreferenceDialog::currentStyle() {
    // No current row (-1) counts as row 0; at() throws for a row past the end.
    return m_configuration.styles.at(static_cast<size_t>(std::max(m_styles->currentRow(), 0)));
}

void EditorPreferenceDialog::styleChosen(int) {
    const SqlTextStyle& style = currentStyle();
    // With the boxes' signals blocked, setting them for the chosen style does not run boldToggled
    // or italicToggled, which would write the same values back and draw the sample again.
    const QSignalBlocker boldBlocker(m_bold), italicBlocker(m_italic);
    m_bold->setChecked(style.bold);
    m_italic->setChecked(style.italic);
    showSample();
}

void EditorPreferenceDialog::chooseForeground() {
    const QColor colour = QColorDialog::getColor(currentStyle().foreground, this, tr("Foreground"));
    // An invalid colour means the colour dialog was cancelled; the style keeps its colour.
    if (!colour.isValid()) return;
    currentStyle().foreground = colour;
    showSample();
}

void EditorPreferenceDialog::chooseBackground() {
    const QColor colour = QColorDialog::getColor(currentStyle().background, this, tr("Background"));
    if (!colour.isValid()) return;
    currentStyle().background = colour;
    showSample();
}

void EditorPreferenceDialog::boldToggled(bool on) {
    // Changes only the chosen style in the dialog's copy.
    currentStyle().bold = on;
    showSample();
}

void EditorPreferenceDialog::italicToggled(bool on) {
    currentStyle().italic = on;
    showSample();
}

// Font and size are shared by every style and read back from the widgets in Configuration(), so
// only the sample needs redrawing.
void EditorPreferenceDialog::fontChanged() {
    showSample();
}

void EditorPreferenceDialog::showSample() {
    const SqlTextStyle& style = currentStyle();
    QFont font = m_font->currentFont();
    // The font and size of the widgets, with the bold and italic of the chosen style.
    font.setPointSize(m_size->value());
    font.setBold(style.bold);
    font.setItalic(style.italic);
    m_sample->setFont(font);
    // WindowText colours the text and Window the sample's background, which it fills because
    // auto-fill was set when it was built.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, style.foreground);
    palette.setColor(QPalette::Window, style.background);
    m_sample->setPalette(palette);
}

EditorConfiguration EditorPreferenceDialog::Configuration() const {
    // The styles as edited and the scheme file name as loaded, with font, size and tab width as
    // the widgets show them now.
    EditorConfiguration configuration = m_configuration;
    configuration.font = m_font->currentFont();
    configuration.font.setPointSize(m_size->value());
    configuration.tabWidth = m_tabWidth->value();
    return configuration;
}

EditorDisplaySettings EditorPreferenceDialog::DisplaySettings() const {
    return {m_lineNumbers->isChecked(), m_selectionMargin->isChecked()};
}

} // namespace lintaro
