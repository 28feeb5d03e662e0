// The tab view: the "SQL Input" and "SQL Output" editors, and the Format and Capitalise commands.
#pragma once

#include "DocumentView.h"
#include "SearchSettings.h"
#include "engine/SQLParser.h"

#include <QTabWidget>

#include <functional>

namespace lintaro {

class CLintaroDoc;
class CSQLView;

class CLintaroView : public QTabWidget, public DocumentView {
    Q_OBJECT
public:
    explicit CLintaroView(CLintaroDoc& document, QWidget* parent = nullptr);
    // A request of the view's that has not finished is forgotten: nothing is left to show it.
    ~CLintaroView() override;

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
    // The same in mode, and then, once the output is there (or at once for an empty input), runs
    // then. A large input is formatted while the window goes on (see CLintaroDoc::Request).
    void RunCommand(FormatMode mode, std::function<void()> then);

    SearchSettings& Search() { return m_search; }

signals:
    // The caret of either editor moved: 1-based line and column.
    void rowColumnChanged(int row, int column);

private:
    void addEditor(const QString& label);
    void applyConfigurationToAll();

    CLintaroDoc& m_document;
    SearchSettings m_search;
};

} // namespace lintaro
