// What the document asks of the view that shows it: the editors of the two tabs and the Format
// command. The document knows its view through this alone.
#pragma once

class QString;

namespace lintaro {

class CSQLView;

class DocumentView {
public:
    // The labels of the two tabs, by which every lookup finds them.
    static constexpr char kInputLabel[] = "SQL Input";
    static constexpr char kOutputLabel[] = "SQL Output";

    // The editor of the first tab with this label, or null.
    virtual CSQLView* GetView(const QString& label) const = 0;
    // Formats the input into the output, which comes to the front. An empty input changes
    // nothing.
    virtual void Format() = 0;

protected:
    ~DocumentView() = default;
};

} // namespace lintaro
