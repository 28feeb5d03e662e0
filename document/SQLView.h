// One SQL editor tab: colouring, line numbers, its context menu, searching and going to a line.
#pragma once

#include "EditorConfig.h"
#include "GoToLineDialog.h"
#include "SearchSettings.h"

#include <Qsci/qsciscintilla.h>

#include <memory>

class QMenu;

namespace lintaro {

class SqlLexer;

class CSQLView : public QsciScintilla {
    Q_OBJECT
public:
    // Restores missing configuration files in the data folder and sets the editor up from them.
    CSQLView(SearchSettings& search, QWidget* parent = nullptr);

    // Reads "kel_edit.ini" and its scheme from the data folder, and the display settings, again.
    void ApplyConfiguration();
    // The configuration file the editor reads; empty without a data folder.
    static QString ConfigurationPath();

    // F3: searches for the selection, or the word at the caret, and remembers it.
    void FindNext(bool upwards);
    // Selects the next match of text from the selection on, going round the end of the text;
    // false when there is none.
    bool Search(const QString& text, bool forward);
    // Replaces every match of text; how many there were. One undo step takes them all back.
    int ReplaceAll(const QString& text, const QString& replacement);
    // Whether the selection is a match of text under the search settings.
    bool SelectionMatches(const QString& text) const;

    // Ctrl+G: asks for a line and goes there.
    void AskLineAndGo();
    void GoToLine(int line); // 1-based

    // "Editor Preference": the preference dialog; when accepted, ApplyPreferences.
    void EditPreferences();
    // Writes the configuration files and the display settings, then tells every editor.
    void ApplyPreferences(const EditorConfiguration& configuration,
                          const EditorDisplaySettings& display);

    // The menu of the right mouse button, its items enabled for the editor's state.
    std::unique_ptr<QMenu> CreateContextMenu();

signals:
    // The caret moved: 1-based line and column, tabs counted to their width.
    void rowColumnChanged(int row, int column);
    // The configuration files were changed: every editor should read them again.
    void preferencesChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SelectWordAtCaret();
    void ShowDisplaySettings(const EditorDisplaySettings& display);
    void FitLineNumberMargin();
    void ReportCaret(int line, int index);
    int SearchFlags() const;

    SearchSettings& m_search;
    SqlLexer* m_lexer;
    bool m_lineNumbers = true;
    GoToLineDialog m_goToLine;
};

} // namespace lintaro
