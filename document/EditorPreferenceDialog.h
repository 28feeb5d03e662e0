// The editors' preference dialog: font, size, tab width, line numbers and the colours of each
// kind of SQL text.
#pragma once

#include "EditorConfig.h"

#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace lintaro {

class EditorPreferenceDialog : public QDialog {
    Q_OBJECT
public:
    EditorPreferenceDialog(const EditorConfiguration& configuration,
                           const EditorDisplaySettings& display, QWidget* parent = nullptr);

    // What the dialog shows now.
    EditorConfiguration Configuration() const;
    EditorDisplaySettings DisplaySettings() const;

private slots:
    void styleChosen(int row);
    void chooseForeground();
    void chooseBackground();
    void boldToggled(bool on);
    void italicToggled(bool on);
    void fontChanged();

private:
    QGroupBox* createFontBox();
    QGroupBox* createDisplayBox();
    QGroupBox* createStyleBox();
    void showSample();
    SqlTextStyle& currentStyle();

    EditorConfiguration m_configuration;
    QFontComboBox* m_font;
    QSpinBox* m_size;
    QSpinBox* m_tabWidth;
    QCheckBox* m_lineNumbers;
    QCheckBox* m_selectionMargin;
    QListWidget* m_styles;
    QPushButton* m_foreground;
    QPushButton* m_background;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QLabel* m_sample;
};

} // namespace lintaro
