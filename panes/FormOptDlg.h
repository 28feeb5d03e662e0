// Base of the eight option forms of the side bar: each control shows one entry of the document's
// engine options, stores every change into it at once and runs the last command again, so that
// "SQL Output" follows the options live.
#pragma once

#include "options/Options.h"

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QVBoxLayout;

namespace lintaro {

class CLintaroDoc;
class ChoiceCombo;
class NumberEdit;

class CFormOptDlg : public QWidget {
    Q_OBJECT
public:
    explicit CFormOptDlg(CLintaroDoc& document, QWidget* parent = nullptr);

signals:
    // A control's change was stored and the last command ran again with it.
    void optionChanged();

protected:
    // Rows of labelled controls, each bound to an option: the catalog gives the label, the items
    // and the numbers the control offers, the control shows the option's value now and stores
    // each change. Each goes into grid, a new row at the bottom.
    ChoiceCombo* AddChoice(QGridLayout* grid, OptionId option);
    QCheckBox* AddCheckBox(QGridLayout* grid, OptionId option);
    NumberEdit* AddNumber(QGridLayout* grid, OptionId option);

    // A grid straight on the form, or inside a group box with a title, below what is there.
    QGridLayout* AddGrid();
    QGridLayout* AddGroup(const QString& title);

    // The form's enabling rules: applied when the form is filled (each form's constructor calls
    // it) and after every change.
    virtual void UpdateEnabling() {}

    COptions& Options();

    // Enter and Escape do nothing in a form: it is no dialog to accept or close.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpGrid(QGridLayout* grid);
    void addRow(QGridLayout* grid, OptionId option, QWidget* control);
    // After a change was stored: enabling rules, then the last command again.
    void stored();
    void applyChange();
    void showResult(const std::u16string& result);

    CLintaroDoc& m_document;
    QVBoxLayout* m_layout;
    QList<QGridLayout*> m_grids; // every grid of the form, in or outside group boxes
    int m_labelWidth = 0;        // where the controls start: the widest label with its indent
};

} // namespace lintaro
