// Reference rules for what a format or capitalise run must keep, and checkers naming the break.
#pragma once

#include "options/Options.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::test {

enum class ChunkKind { Code, BlockComment, LineComment, StringLiteral, QuotedName, SqlPlusLine };

const char* ChunkKindName(ChunkKind kind);

struct Chunk {
    ChunkKind kind;
    size_t offset; // of the chunk's first character in the text
    std::u16string_view text;
};

// Cuts text into comments, string literals (q'[...]', nq'{...}' and N'...' forms with their
// prefix), quoted names and the code between them, the way the tokenizer does before it splits
// code into words. Never yields an empty chunk, nor a SqlPlusLine chunk.
std::vector<Chunk> SplitChunks(std::u16string_view text);

enum class ScriptLineKind {
    Code,          // begins outside literals and comments
    InsideLiteral, // begins inside a string literal or quoted name
    InsideComment, // begins inside a block comment
    SqlPlus,       // a SQL*Plus command, a line it continues, or a lone "/" or "."
};

// A script read as SQL*Plus reads it: the kind of each line (a text of n line feeds has n + 1
// lines), and its chunks, where each SQL*Plus line is one SqlPlusLine chunk (its line feed not
// included) and the rest is chunked as if those lines were blank.
struct Script {
    std::vector<ScriptLineKind> lines;
    std::vector<bool> betweenStatements; // per line: it begins between statements
    std::vector<Chunk> chunks;
};
Script ReadScript(std::u16string_view text);

// An optimizer hint: a comment whose third character is a plus sign.
bool IsHint(std::u16string_view comment);

// The white space that formatting may add, drop or move outside literals and quoted names.
bool IsLayoutSpace(char16_t c);

// What a full format must keep: the chunks in order, with code and comments stripped of white
// space and folded to lower case, and code runs that meet merged. A string literal, a quoted
// name and a SQL*Plus line stay as they stand.
struct KeptChunk {
    ChunkKind kind;
    std::u16string text;
    std::vector<size_t> origin; // offset in the source text of each character of text
    bool optional = false;      // a comment that only guards a command word: it may go
};
std::vector<KeptChunk> KeptByFormat(std::u16string_view text, bool removeComments, bool keepHints);

// The text that a capitalise run must produce up to letter case: the input with the common
// indentation of its lines taken off (a tab counting the tab size, held to 0..1000, and the
// part of a tab past the cut left as spaces) and the options' margin (held to 1000) put before
// each line but the empty one after a final line feed. Lines that begin inside a literal or
// quoted name and SQL*Plus lines are neither counted nor changed; blank lines are not counted,
// and a text with no line to count stays as it is.
std::u16string MarginAdjusted(std::u16string_view input, const COptions& options);

// Full format: nothing but layout white space and ASCII letter case may change; literals, quoted
// names and SQL*Plus lines stay character for character; comments stay unless the options
// remove them; a "-" that ends its input line ends its output line, and no other does; no line
// ends in blanks or tabs outside literals, comments and SQL*Plus lines. options
// are those of the run, as they stood before it; an empty input must leave the (fresh) output
// empty. Returns a description of the first difference, or nothing.
std::optional<std::string> CheckFormatted(std::u16string_view input, std::u16string_view output,
                                          const COptions& options);

// Capitalise run: the output is the margin-adjusted input up to ASCII letter case, and every
// literal, quoted name and SQL*Plus line is unchanged. Returns a description of the first
// difference, or nothing.
std::optional<std::string> CheckCapitalised(std::u16string_view input, std::u16string_view output,
                                            const COptions& options);

// A run over the output of a run, with the same options, must give the same text. Returns a
// description of the first difference, or nothing.
std::optional<std::string> CompareSecondPass(std::u16string_view first, std::u16string_view second);

} // namespace lintaro::test
