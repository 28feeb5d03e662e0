// Formatting part of a text: formatter-off regions left as they stand, and only the statements
// that touch given lines formatted, every other character kept.
#pragma once

#include "SQLParser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// Lines of a text, 1-based and inclusive, as editors number them.
struct LineRange {
    size_t first = 1;
    size_t last = 1;

    bool operator==(const LineRange&) const = default;
};

// Characters [begin, end) of a text.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;

    bool operator==(const TextSpan&) const = default;
};

// The regions of text that a format leaves as they stand: each from a comment
// "-- lintaro-format off" or "/* lintaro-format off */" (from the start of its line when only
// blanks stand before it there) to the end of the next comment "-- lintaro-format on" or
// "/* lintaro-format on */", or to the end of the text. The words take any letter case, and text
// after them that begins with neither a letter nor a digit, such as ": aligned by hand", gives the
// reason. Only comments count, as the formatter reads the text: not the words inside a literal or
// on a SQL*Plus line. In text order.
std::vector<TextSpan> FindFormatterOffRegions(std::u16string_view text);

// FormatSql over the parts of input that are to be formatted; every other character stays as it
// stands. Formatter-off regions stay, and the code after one is formatted as if the text began
// there. With lines, only the statements that touch one of the lines are formatted: the whole
// lines from the one where such a statement begins to the one where it ends, as SQL*Plus reads
// the statements of a script; lines past the end of the text touch nothing. The line breaks
// between a formatted part and a formatter-off region are the layout's: one, and one blank line
// where the input had any and blank lines are kept (capitalising, the input's own).
std::u16string FormatSqlParts(std::u16string_view input, FormatMode mode, const COptions& options,
                              const std::vector<LineRange>* lines = nullptr);

} // namespace lintaro
