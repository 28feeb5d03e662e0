// The tab view: the "SQL Input" and "SQL Output" editors, and the Format and Capitalise commands.
#pragma once

#include "DocumentView.h"
#include "SearchSettings.h"
#include "engine/SQLParser.h"

#include <QTabWidget>

namespace lintaro {

class CLintaroDoc;
class CSQLView;

class CLintaroView : public QTabWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CLintaroView(CLintaroDoc& document, QWidget* parent = nullptr);

    // The editor of the first tab with this label, or null.
    CSQLView* GetView(const QString& label) const override;
    // The index of the first tab with this label, or -1.
    int GetTabIndex(const QString& label) const;
    // The editor of the tab in front.
    CSQLView* ActiveView() const;

    // Formats or capitalises the input into the output, which comes to the front. An empty input
    // changes nothing.
    void Format() override;
    void Capitalise();

    SearchSettings& Search() { return m_search; }

signals:
    // The caret of either editor moved: 1-based line and column.
    void rowColumnChanged(int row, int column);

private:
    void addEditor(const QString& label);
    void runOperation(FormatMode mode);
    void applyConfigurationToAll();

    CLintaroDoc& m_document;
    SearchSettings m_search;
};

} // namespace lintaro
