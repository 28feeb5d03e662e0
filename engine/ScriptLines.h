// The lines of a script: which are SQL*Plus lines, and what each other line begins inside.
#pragma once

#include "TextScan.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// A line of a text: its 0-based number and the index of its first character.
struct TextLine {
    size_t line = 0;
    size_t begin = 0;
};

enum class LineKind : uint8_t {
    Code,          // begins outside any literal or comment
    InsideLiteral, // begins inside a string literal or quoted name: every character belongs to it
    InsideComment, // begins inside a block comment
    SqlPlus,       // a SQL*Plus line: a command, its continuation lines, or a lone "/" or "."
    Blank,         // an empty line the layout keeps between statements
};

// One kind per line of text (lines end at line feeds; a text of n line feeds has n + 1 lines).
// SQL*Plus lines are found as SQL*Plus reads a script: a command word (REM, PROMPT, SET, @ ...)
// at the start of a line between statements, with the lines it continues with a trailing "-";
// and a line holding only "/" or "." wherever a line begins outside literals and comments.
// With betweenStatements, also tells for each line whether it begins between statements; with
// blankLines, which lines hold nothing but spaces, tabs and carriage returns, in order.
std::vector<LineKind> ClassifyLines(std::u16string_view text,
                                    std::vector<bool>* betweenStatements = nullptr,
                                    std::vector<TextLine>* blankLines = nullptr);

class TokenList;

// Reads the text that tokens was reset to as ClassifyLines does and, in the same pass, blanks its
// SQL*Plus lines and cuts the rest into tokens: what Tokenize gives with the kinds returned. With
// sqlPlusLines, also tells where the SQL*Plus lines begin.
std::vector<LineKind> ReadScript(TokenList& tokens, std::vector<bool>* betweenStatements = nullptr,
                                 std::vector<TextLine>* sqlPlusLines = nullptr);

// Whether SQL*Plus could read line as one of its own: a lone "/", "." or ";", a line beginning
// with "@", a host shortcut ("!" or "$") or the help shortcut "?", or one whose first word is a
// command or its abbreviation. Whether it does depends on the lines before it.
bool MayBeSqlPlusLine(std::u16string_view line);

// Calls f(line, begin, end) for each SQL*Plus line of text as kinds tells them, in order: its
// 0-based number and where its characters begin and end.
template <typename F>
void ForEachSqlPlusLine(std::u16string_view text, const std::vector<LineKind>& kinds, F&& f) {
    size_t line = 0; // the line that begins at begin
    size_t begin = 0;
    for (auto at = std::ranges::find(kinds, LineKind::SqlPlus); at != kinds.end();
         at = std::find(at + 1, kinds.end(), LineKind::SqlPlus)) {
        const auto sqlPlusLine = static_cast<size_t>(at - kinds.begin());
        begin = SkipLines(text, begin, sqlPlusLine - line);
        line = sqlPlusLine;
        if (begin > text.size())
            return;
        f(line, begin, LineEnd(text, begin));
    }
}

// Turns every character of the SQL*Plus lines of text but the line feeds into a space: what the
// formatter lays out, with the SQL*Plus lines set aside.
void BlankSqlPlusLines(std::u16string& text, const std::vector<LineKind>& kinds);

} // namespace lintaro
