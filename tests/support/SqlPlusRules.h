// How SQL*Plus reads a script line by line: its command lines, "/" and "." lines, and where a
// statement ends. Both reference readers (the chunker and the Oracle lexer) decide with these.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::test {

// Spaces, tabs and carriage returns: what SQL*Plus trims off both ends of a line.
bool IsLineBlank(char16_t c);
std::u16string_view TrimLine(std::u16string_view line);

// The command a line begins with, by its whole upper-case name ("@" for @ and @@, HOST for ! and
// $, HELP for ?, LIST for a lone ";"), when it is a SQL*Plus command line: the word is one of
// SQL*Plus's commands or their abbreviations and ends at a blank, a semicolon or the line end
// (LIST and DEL also at a digit or "*", CHANGE at its separator). SET TRANSACTION, SET ROLE and
// SET CONSTRAINT(S) are SQL.
std::optional<std::u16string> SqlPlusCommand(std::u16string_view line);

// A line that holds only "/" or ".": it runs or ends the statement before it.
bool IsTerminatorLine(std::u16string_view line);

// Whether SQL*Plus reads a line between statements as one of its own: a command or a lone "/"
// or ".".
bool IsSqlPlusLine(std::u16string_view line);

// Follows a script's lines as SQL*Plus does and says which are its own.
class SqlPlusReader {
public:
    // For a line that begins outside literals and comments: whether SQL*Plus reads it itself (a
    // command between statements, a line that a command continues with its trailing "-", or a
    // "/" or "." line).
    bool SetAside(std::u16string_view line);

    // For every line not set aside: its code, the characters outside comments with each literal
    // or quoted name as one apostrophe.
    void TakeCode(std::u16string_view code);

    // Whether the next line begins between statements (no statement or command going on).
    bool BetweenStatements() const { return !m_inStatement && !m_continuing; }

private:
    void endStatement();

    bool m_continuing = false; // the SQL*Plus line before ended with "-"
    bool m_inStatement = false;
    std::optional<bool> m_plsql;         // unknown until the statement's first words tell
    std::vector<std::u16string> m_words; // the statement's first words, upper case
};

} // namespace lintaro::test
