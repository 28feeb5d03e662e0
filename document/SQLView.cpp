// The SQL editor.
#include "SQLView.h"

#include "EditorPreferenceDialog.h"
#include "SqlLexer.h"
#include "platform/AppFolders.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>

namespace lintaro {

namespace {

// The background of selected text.
const QColor kHighlightBack(178, 180, 191);

// Margin numbers as Scintilla counts them: margin 0 shows line numbers, margin 1 is the selection
// margin.
constexpr int kLineNumberMargin = 0;
constexpr int kSelectionMargin = 1;
// In pixels; a width of 0 hides the selection margin.
constexpr int kSelectionMarginWidth = 16;

// A tab in a search text stands for the spaces it looks like.
constexpr int kSearchTabWidth = 4;

} // namespace

CSQLView::CSQLView(SearchSettings& search, QWidget* parent)
    : QsciScintilla(parent), m_search(search), m_lexer(new SqlLexer(this)) {
    // Called before the lexer and configuration are set up, so that any restored files are there
    // for ApplyConfiguration below.
    const bool restored = RestoreEditorFiles(DataFolder());
    setUtf8(true);
    // Line ends typed into the editor are LF only.
    setEolMode(EolUnix);
    setLexer(m_lexer);
    setSelectionBackgroundColor(kHighlightBack);
    // The horizontal scroll bar follows the longest line instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, true);
    // Only when RestoreEditorFiles reports true are the display settings reset to line numbers on
    // and no selection margin; otherwise the stored settings stand.
    if (restored) EditorDisplaySettings{.lineNumbers = true, .selectionMargin = false}.Save();
    ApplyConfiguration();

    connect(this, &QsciScintilla::cursorPositionChanged, this, &CSQLView::ReportCaret);
    // The margin is resized whenever the line count changes, so that a growing text still fits its
    // numbers.
    connect(this, &QsciScintilla::linesChanged, this, &CSQLView::FitLineNumberMargin);
}

QString CSQLView::ConfigurationPath() {
    const QString folder = DataFolder();
    // Without a data folder the path is empty, not a bare file name relative to the working
    // folder.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + kEditorConfigName;
}

void CSQLView::ApplyConfiguration() {
    const EditorConfiguration config = EditorConfiguration::Load(ConfigurationPath());
    // The first style serves as plain text; front() requires the configuration to hold at least
    // one style.
    const SqlTextStyle& text = config.styles.front();
    m_lexer->setDefaultFont(config.font);
    m_lexer->setDefaultColor(text.foreground);
    m_lexer->setDefaultPaper(text.background);
    // Style -1 gives every style of the lexer this font, colour and paper, a base that the loop
    // below then overrides for the listed styles.
    m_lexer->setFont(config.font, -1);
    m_lexer->setColor(text.foreground, -1);
    m_lexer->setPaper(text.background, -1);
    for (const SqlTextStyle& style : config.styles) {
        QFont font = config.font;
        // Each style gets the configured font, differing only in its own bold and italic.
        font.setBold(style.bold);
        font.setItalic(style.italic);
        for (int lexerStyle : style.lexerStyles) {
            m_lexer->setFont(font, lexerStyle);
            m_lexer->setColor(style.foreground, lexerStyle);
            m_lexer->setPaper(style.background, lexerStyle);
        }
    }
    setTabWidth(config.tabWidth);
    setMarginsFont(config.font);
    setCaretForegroundColor(text.foreground);
    // The display settings are loaded apart from the configuration file and applied last.
    ShowDisplaySettings(EditorDisplaySettings::Load());
}

void CSQLView::ShowDisplaySettings(const EditorDisplaySettings& display) {
    m_lineNumbers = display.lineNumbers;
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginLineNumbers(kLineNumberMargin, m_lineNumbers);
    // The width depends on m_lineNumbers, set just above, so this call must come after it.
    FitLineNumberMargin();
    setMarginWidth(kSelectionMargin, display.selectionMargin ? kSelectionMarginWidth : 0);
}

void CSQLView::FitLineNumberMargin() {
    if (!m_lineNumbers) {
        setMarginWidth(kLineNumberMargin, 0);
        return;
    }
    // Room for one digit more than the line count needs, and never fewer than four.
    const int digits = std::max(4, static_cast<int>(QString::number(lines()).size()) + 1);
    setMarginWidth(kLineNumberMargin, QString(digits, u'9'));
}

void CSQLView::ReportCaret(int line, int) {
    // Qt's index counts characters, while SCI_GETCOLUMN counts a tab to its width; both line and
    // column are 0-based in Scintilla, hence the +1s.
    const long position = SendScintilla(SCI_GETCURRENTPOS);
    const long column = SendScintilla(SCI_GETCOLUMN, position);
    emit rowColumnChanged(line + 1, static_cast<int>(column) + 1);
}

// ---- context menu ----

std::unique_ptr<QMenu> CSQLView::CreateContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const bool selection = hasSelectedText();
    // Each action belongs to the menu, which the unique_ptr deletes once exec returns in
    // contextMenuEvent.
    auto add = [&](const QString& text, bool enabled, auto operation) {
        QAction* action = menu->addAction(text, this, operation);
        action->setEnabled(enabled);
    };
    add(tr("&Undo"), isUndoAvailable(), [this] { undo(); });
    menu->addSeparator();
    add(tr("Cu&t"), selection, [this] { cut(); });
    add(tr("&Copy"), selection, [this] { copy(); });
    // Paste and Select All are always enabled, whatever the clipboard holds.
    add(tr("&Paste"), true, [this] { paste(); });
    add(tr("&Delete"), selection, [this] { removeSelectedText(); });
    menu->addSeparator();
    add(tr("Select &All"), true, [this] { selectAll(); });
    return menu;
}

void CSQLView::contextMenuEvent(QContextMenuEvent* event) {
    // exec blocks until the menu closes; the temporary menu is destroyed at the end of this
    // statement.
    CreateContextMenu()->exec(event->globalPos());
}

// ---- searching ----

int CSQLView::SearchFlags() const {
    return (m_search.matchCase ? SCFIND_MATCHCASE : 0) |
           (m_search.wholeWord ? SCFIND_WHOLEWORD : 0);
}

void CSQLView::SelectWordAtCaret() {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    // true counts only word characters, so a caret between spaces gives equal start and end and
    // selects nothing.
    const long start = SendScintilla(SCI_WORDSTARTPOSITION, caret, true);
    const long end = SendScintilla(SCI_WORDENDPOSITION, caret, true);
    SendScintilla(SCI_SETSEL, start, end);
}

void CSQLView::FindNext(bool upwards) {
    QString text = selectedText();
    if (text.isEmpty()) {
        SelectWordAtCaret();
        text = selectedText();
    }
    // Only the first line of a selection is searched for: "a\nb" becomes "a".
    const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0) text.truncate(lineEnd);
    // For example, "\tx" becomes four spaces followed by x.
    text.replace(u'\t', QString(kSearchTabWidth, u' '));
    // A selection that starts with a line end leaves nothing; a single space is searched for
    // instead, and the remembered text stays as it was.
    if (text.isEmpty())
        text = QStringLiteral(" ");
    else
        m_search.text = text;
    Search(text, !upwards);
}

bool CSQLView::Search(const QString& text, bool forward) {
    if (text.isEmpty()) return false;
    // setUtf8(true) makes the document UTF-8 and Scintilla matches bytes, so the text is converted
    // the same way.
    const QByteArray bytes = text.toUtf8();
    const long length = SendScintilla(SCI_GETLENGTH);
    // Forward starts at the selection's end and backward at its start, so the current match is
    // stepped over and F3 moves on.
    const long from = SendScintilla(forward ? SCI_GETSELECTIONEND : SCI_GETSELECTIONSTART);
    SendScintilla(SCI_SETSEARCHFLAGS, SearchFlags());
    // A backward range (start above end) searches upwards; then once round the other end.
    const std::pair<long, long> ranges[] = {
        forward ? std::pair{from, length} : std::pair{from, 0L},
        forward ? std::pair{0L, from} : std::pair{length, from},
    };
    for (const auto& [start, end] : ranges) {
        SendScintilla(SCI_SETTARGETRANGE, start, end);
        // Gives the match's start or -1, and moves the target onto the match, so GETTARGETEND is
        // then its end.
        const long found = SendScintilla(SCI_SEARCHINTARGET, bytes.size(), bytes.constData());
        if (found >= 0) {
            const long end = SendScintilla(SCI_GETTARGETEND);
            SendScintilla(SCI_SETSEL, found, end);
            // The whole match comes into sight, its start first, sideways as well as up or
            // down; the caret alone would leave the start of a match hidden on the left.
            SendScintilla(SCI_SCROLLRANGE, end, found);
            return true;
        }
    }
    return false;
}

bool CSQLView::SelectionMatches(const QString& text) const {
    const Qt::CaseSensitivity sensitivity =
        m_search.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // An empty text never matches, not even an empty selection.
    return !text.isEmpty() && selectedText().compare(text, sensitivity) == 0;
}

int CSQLView::ReplaceAll(const QString& text, const QString& replacement) {
    if (text.isEmpty()) return 0;
    const QByteArray bytes = text.toUtf8();
    const QByteArray replacementBytes = replacement.toUtf8();
    SendScintilla(SCI_SETSEARCHFLAGS, SearchFlags());
    int count = 0;
    long from = 0;
    // All replacements fall between begin and end; the loop leaves only by break, so endUndoAction
    // always runs.
    beginUndoAction();
    for (;;) {
        // The length is read again on each pass, since each replacement can change it.
        SendScintilla(SCI_SETTARGETRANGE, from, SendScintilla(SCI_GETLENGTH));
        if (SendScintilla(SCI_SEARCHINTARGET, bytes.size(), bytes.constData()) < 0) break;
        SendScintilla(SCI_REPLACETARGET, replacementBytes.size(), replacementBytes.constData());
        // After REPLACETARGET the target covers the inserted text, so the next search starts past
        // it: replacing a with aa never finds its own output again.
        from = SendScintilla(SCI_GETTARGETEND);
        ++count;
    }
    endUndoAction();
    return count;
}

// ---- go to line, preferences ----

void CSQLView::AskLineAndGo() {
    int line, index;
    getCursorPosition(&line, &index);
    // Scintilla counts lines from 0 and the dialog from 1, so the caret's line is offered plus
    // one.
    if (const std::optional<int> chosen = m_goToLine.AskLine(line + 1, lines())) GoToLine(*chosen);
}

void CSQLView::GoToLine(int line) {
    const int target = std::clamp(line, 1, std::max(lines(), 1)) - 1;
    setCursorPosition(target, 0);
    ensureLineVisible(target);
    setFocus();
}

void CSQLView::EditPreferences() {
    EditorPreferenceDialog dialog(EditorConfiguration::Load(ConfigurationPath()),
                                  EditorDisplaySettings::Load(), this);
    // A cancelled dialog changes nothing on disk or in any editor.
    if (dialog.exec() == QDialog::Accepted)
        ApplyPreferences(dialog.Configuration(), dialog.DisplaySettings());
}

void CSQLView::ApplyPreferences(const EditorConfiguration& configuration,
                                const EditorDisplaySettings& display) {
    configuration.Save(ConfigurationPath());
    display.Save();
    // The tab view relays this to every editor it holds, this one included, which then apply the
    // configuration again.
    emit preferencesChanged();
}

} // namespace lintaro
