// The tab view and its two commands.
#include "LintaroView.h"

#include "EngineText.h"
#include "LintaroDoc.h"
#include "SQLView.h"

#include <QTabBar>

namespace lintaro {

CLintaroView::CLintaroView(CLintaroDoc& document, QWidget* parent)
    : QTabWidget(parent), m_document(document) {
    // The document reaches its editors through this pointer; the destructor clears it only if it
    // still points here.
    m_document.SetView(this);
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    addEditor(kInputLabel);
    addEditor(kOutputLabel);
}

void CLintaroView::addEditor(const QString& label) {
    // Both editors share the view's one SearchSettings, so F3 in either tab goes on with the same
    // search.
    auto* editor = new CSQLView(m_search, this);
    addTab(editor, label);
    connect(editor, &CSQLView::rowColumnChanged, this, &CLintaroView::rowColumnChanged);
    // A preference change made in one editor makes every editor of the view read the configuration
    // again.
    connect(editor, &CSQLView::preferencesChanged, this, &CLintaroView::applyConfigurationToAll);
}

CLintaroView::~CLintaroView() {
    // Cancelled before the view goes: a late completion would otherwise call GetView on a
    // destroyed object.
    m_document.CancelRequests();
    if (m_document.View() == this) m_document.SetView(nullptr);
}

CSQLView* CLintaroView::GetView(const QString& label) const {
    const int index = GetTabIndex(label);
    // qobject_cast gives null for a tab whose widget is not a CSQLView.
    return index < 0 ? nullptr : qobject_cast<CSQLView*>(widget(index));
}

int CLintaroView::GetTabIndex(const QString& label) const {
    for (int index = 0; index < count(); ++index)
        if (tabText(index) == label) return index;
    return -1;
}

CSQLView* CLintaroView::ActiveView() const {
    return qobject_cast<CSQLView*>(currentWidget());
}

void CLintaroView::Format() {
    RunCommand(FormatMode::Format, {});
}

void CLintaroView::Capitalise() {
    RunCommand(FormatMode::Capitalise, {});
}

void CLintaroView::RunCommand(FormatMode mode, std::function<void()> then) {
    const QString input = GetView(kInputLabel)->text();
    // Nothing reaches the engine for an empty input, but then still runs, so a step that follows
    // goes on.
    if (input.isEmpty()) {
        if (then) then();
        return;
    }
    m_document.Parser().SetInputText(ToEngineText(input));
    // then is moved into the completion, which may run now or later from the event loop; this must
    // still exist by then, which the destructor's cancel makes hold.
    m_document.Request(mode, [this, mode, then = std::move(then)](const std::u16string& result) {
        CSQLView* output = GetView(kOutputLabel);
        // The old selection would otherwise stretch over the new text.
        if (mode == FormatMode::Format && output->hasSelectedText()) {
            int line, index, lineTo, indexTo;
            output->getSelection(&line, &index, &lineTo, &indexTo);
            // Moving the caret to the selection's start drops the selection before the text is
            // replaced.
            output->setCursorPosition(line, index);
        }
        output->setText(FromEngineText(result));
        // The output tab comes to the front even when it was already showing.
        setCurrentIndex(GetTabIndex(kOutputLabel));
        if (then) then();
    });
}

void CLintaroView::applyConfigurationToAll() {
    for (int index = 0; index < count(); ++index)
        if (auto* editor = qobject_cast<CSQLView*>(widget(index))) editor->ApplyConfiguration();
}

} // namespace lintaro
