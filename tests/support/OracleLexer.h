// An Oracle lexer for SQL*Plus scripts, and the comparison of a script's lexemes with those of
// its formatted text.
#pragma once

#include "options/Options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::test {

enum class LexemeKind {
    Word,         // identifier or keyword
    Number,       // 12, 1.5, .5e-3, 1.e-5, 2.5E+10, 1f, 3d
    String,       // '...', N'...', q'[...]', nq'{...}' and the other q-quote forms
    QuotedName,   // "..."
    BlockComment, // /* ... */
    LineComment,  // -- ... up to, not including, the line feed
    BindVariable, // :name or :1
    Operator,     // || := => <= >= <> != ^= ~= ** .. << >> or any other single character
    SqlPlusLine,  // a SQL*Plus command line, a line it continues, or a lone "/" or ".", whole
};

const char* LexemeKindName(LexemeKind kind);

struct Lexeme {
    LexemeKind kind;
    size_t offset; // of its first character in the text
    std::u16string_view text;
};

// The lexemes of a script as the database and SQL*Plus read it: white space (space, tab,
// carriage return, line feed) only separates; a block comment ends at the first "*/" after its
// "/*"; a q-quote or national prefix belongs to its literal where no identifier character comes
// right before it; SQL*Plus lines are found as SQL*Plus reads the script.
// With betweenStatements, also tells for each line whether it begins between statements.
std::vector<Lexeme> LexOracleScript(std::u16string_view text,
                                    std::vector<bool>* betweenStatements = nullptr);

// What a comparison went through.
struct LexemeTally {
    size_t lexemes = 0;      // of the input, comments the options remove left out
    size_t sqlPlusLines = 0; // among them
    size_t joins = 0;        // operator joins the layout made by its rules (e.g. "< =" to "<=")
};

// Full format of input into output: the same lexemes in the same order, with ASCII letter case
// free in words, numbers, bind variables and comments, white space free inside comments (hints
// stay hints), literals, quoted names, operators and SQL*Plus lines exact, and the comments the
// options remove gone. Two input lexemes with only white space between may come out as one where
// the layout joins operators by its rules: a ":" with what follows it (":=", a bind variable),
// "||", and a pair of "<", ">", "=", "!" (such as "<=", "=>", "<<"). Returns a description of the
// first difference, or nothing; tally, when given, adds up what was compared.
std::optional<std::string> CompareLexemes(std::u16string_view input, std::u16string_view output,
                                          const COptions& options, LexemeTally* tally = nullptr);

} // namespace lintaro::test
