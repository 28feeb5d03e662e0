// The find and replace dialog: modeless, working on the editor of the tab in front.
#pragma once

#include "SearchSettings.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lintaro {

class CSQLView;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(SearchSettings& search, QWidget* parent = nullptr);

    // Shows the dialog for editor, with the replace fields when replace is set, offering the
    // editor's selection (or the remembered text) to look for.
    void ShowFor(CSQLView* editor, bool replace);

    // What the dialog says after the last step, e.g. that nothing was found.
    QString Status() const;

public slots:
    void findNext();
    void replaceCurrent();
    void replaceAll();

private:
    void takeSettings();
    void report(bool found);

    SearchSettings& m_search;
    QPointer<CSQLView> m_editor;
    QLineEdit* m_findText;
    QLabel* m_replaceLabel;
    QLineEdit* m_replaceText;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    QRadioButton* m_up;
    QRadioButton* m_down;
    QPushButton* m_findButton;
    QPushButton* m_replaceButton;
    QPushButton* m_replaceAllButton;
    QLabel* m_status;
};

} // namespace lintaro
