// Places in a document as the Language Server Protocol counts them, and the few edits that turn a
// document into another text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// A place in a document's text: the line, from 0, and the UTF-16 code units before it on that
// line. A line ends at "\n", "\r\n" or "\r".
struct DocumentPosition {
    size_t line = 0;
    size_t character = 0;

    bool operator==(const DocumentPosition&) const = default;
};

// Replaces the text from start to end with newText (UTF-8).
struct TextEdit {
    DocumentPosition start;
    DocumentPosition end;
    std::string newText;

    bool operator==(const TextEdit&) const = default;
};

// The offset in text (UTF-8) of position. A character past the end of its line stands for the
// line's end, a line past the last for the end of the text, and a place between the two halves
// of a surrogate pair for the start of their character.
size_t OffsetOf(std::string_view text, DocumentPosition position);

// The edits that turn before into after (both UTF-8): one per region where they differ, in text
// order and apart from each other, each as small as the lines around it allow. The changed lines
// are found by a line diff, and each group of them is then narrowed to the characters that
// differ, without cutting a character or a "\r\n" in two. None when before equals after.
std::vector<TextEdit> MinimalEdits(std::string_view before, std::string_view after);

} // namespace lintaro
