// The engine's one-pass reading of a script against its two steps done apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lintaro::test {

// Compares ReadScript over script with ClassifyLines, then Tokenize of the script with its
// SQL*Plus lines blanked: the line kinds, the between-statement flags, where the SQL*Plus lines
// begin, the blanked characters and every token (kind, value, text, line and offset) must agree.
// Returns what differs first.
std::optional<std::string> CompareOnePassReading(std::u16string_view script);

} // namespace lintaro::test
