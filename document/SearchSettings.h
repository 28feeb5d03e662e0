// What the editors search for: the remembered text and how it has to match.
#pragma once

#include <QString>

namespace lintaro {

// One for both editors and the find dialog, so that F3 goes on with what the dialog looked for.
struct SearchSettings {
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
};

} // namespace lintaro
