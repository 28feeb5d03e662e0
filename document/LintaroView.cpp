// The tab view and its two commands.
#include "LintaroView.h"

#include "EngineText.h"
#include "LintaroDoc.h"
#include "SQLView.h"

#include <QTabBar>

namespace lintaro {

CLintaroView::CLintaroView(CLintaroDoc& document, QWidget* parent)
    : QTabWidget(parent), m_document(document) {
    m_document.SetView(this);
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    addEditor(kInputLabel);
    addEditor(kOutputLabel);
}

void CLintaroView::addEditor(const QString& label) {
    auto* editor = new CSQLView(m_search, this);
    addTab(editor, label);
    connect(editor, &CSQLView::rowColumnChanged, this, &CLintaroView::rowColumnChanged);
    connect(editor, &CSQLView::preferencesChanged, this, &CLintaroView::applyConfigurationToAll);
}

CSQLView* CLintaroView::GetView(const QString& label) const {
    const int index = GetTabIndex(label);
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
    runOperation(FormatMode::Format);
}

void CLintaroView::Capitalise() {
    runOperation(FormatMode::Capitalise);
}

void CLintaroView::runOperation(FormatMode mode) {
    const QString input = GetView(kInputLabel)->text();
    if (input.isEmpty()) return;
    m_document.Parser().SetInputText(ToEngineText(input));
    const std::u16string& result = m_document.Run(mode);
    CSQLView* output = GetView(kOutputLabel);
    // The old selection would otherwise stretch over the new text.
    if (mode == FormatMode::Format && output->hasSelectedText()) {
        int line, index, lineTo, indexTo;
        output->getSelection(&line, &index, &lineTo, &indexTo);
        output->setCursorPosition(line, index);
    }
    output->setText(FromEngineText(result));
    setCurrentIndex(GetTabIndex(kOutputLabel));
}

void CLintaroView::applyConfigurationToAll() {
    for (int index = 0; index < count(); ++index)
        if (auto* editor = qobject_cast<CSQLView*>(widget(index))) editor->ApplyConfiguration();
}

} // namespace lintaro
