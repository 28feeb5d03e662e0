// The tab view: the "SQL Input" and "SQL Output" editors, and the Format and Capitalise commands.
#pragma once

#include "SearchSettings.h"

#include <QTabWidget>

namespace lintaro {

class CLintaroDoc;
class CSQLView;

class CLintaroView : public QTabWidget {
    Q_OBJECT
public:
    static constexpr char kInputLabel[] = "SQL Input";
    static constexpr char kOutputLabel[] = "SQL Output";

    explicit CLintaroView(CLintaroDoc& document, QWidget* parent = nullptr);

    // The editor of the first tab with this label, or null.
    CSQLView* GetView(const QString& label) const;
    // The index of the first tab with this label, or -1.
    int GetTabIndex(const QString& label) const;
    // The editor of the tab in front.
    CSQLView* ActiveView() const;

    // Formats (mode 0) or capitalises (mode 1) the input into the output, which comes to the
    // front. An empty input changes nothing.
    void Format();
    void Capitalise();
    // The mode of the last Format or Capitalise that ran: what option changes run again.
    int LastOperation() const { return m_lastOperation; }

    SearchSettings& Search() { return m_search; }

signals:
    // The caret of either editor moved: 1-based line and column.
    void rowColumnChanged(int row, int column);

private:
    void addEditor(const QString& label);
    void runOperation(int mode);
    void applyConfigurationToAll();

    CLintaroDoc& m_document;
    SearchSettings m_search;
    int m_lastOperation = 0;
};

} // namespace lintaro
