// Editor and clipboard text as the engine takes it, and the engine's text back as Qt text.
#pragma once

#include <QString>

#include <string>

namespace lintaro {

// The text with every CR LF and every lone CR turned into a line feed: an opened file comes in
// with CR LF line ends, and the engine writes line feeds and would keep a carriage return as part
// of a line comment.
std::u16string ToEngineText(const QString& text);

inline QString FromEngineText(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace lintaro
