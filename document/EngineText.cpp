// Line ends of editor text for the engine.
#include "EngineText.h"

namespace lintaro {

std::u16string ToEngineText(const QString& text) {
    std::u16string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r') {
            result.push_back(c);
        } else {
            result.push_back(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        }
    }
    return result;
}

} // namespace lintaro
