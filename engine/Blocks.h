// The block structure of a run of statements: where each statement, declaration and block
// keyword of PL/SQL begins a line, and how deep it stands. Knows nothing of the layout of the
// statements themselves, which is told each one's start column.
#pragma once

#include "CommentRemoval.h"
#include "Token.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lintaro {

// What kind of line a token begins.
enum class LineRole : uint8_t {
    Plain,
    Condition,  // a block's header with a condition (IF, ELSIF, WHEN, FOR, WHILE, CASE): the
                // condition continues one level deeper
    UnitHeader, // a unit's or subprogram's header up to its IS or AS, which stays on one line but
                // for a parameter list too long for it, which takes a line each, one level deeper
    Inline,     // a line whose keywords begin no lines of their own: a clause of a trigger's
                // header (BEFORE ... ON ..., FOR EACH ROW), END ..., EXIT and CONTINUE ... WHEN,
                // FETCH ... BULK COLLECT INTO
    Label,      // <<label>>, written in one piece
};

// What the block structure says of one token.
struct BlockLine {
    int16_t level = -1;       // the token begins a line at this block level; -1: it does not
    bool blankBefore = false; // the input had a blank line before it, between two statements
    LineRole role = LineRole::Plain;
};

// The lines of tokens (analysed, with the fates of their comments, empty when none goes): one
// entry per token. A statement begins a line after a ";" and after the keyword that ends a block
// header (THEN, LOOP, IS or AS of a unit, BEGIN, DECLARE, ELSE, EXCEPTION); a comment between
// statements on a line of its own (every one, with a line break before comments), or on one line
// before the code it stands before, begins one at the level of the code after it. Any text gives
// an answer: what the structure does not know is read as a statement, and levels never fall
// below 0. staysOnLine flags the tokens that the layout keeps on the line of the token before
// them, as the layout is told (empty for none): they are read as standing on that line.
// closeIndex holds for each "(" the index of the ")" that closes it, or the number of tokens.
// Under the current syntax the functions and procedures a WITH clause declares are read as
// units, one level deeper than the WITH, and its query as a statement at the WITH's level.
std::vector<BlockLine> FindBlockLines(std::span<const CBaseToken> tokens,
                                      std::span<const CommentFate> commentFates,
                                      const COptions& options,
                                      std::span<const uint8_t> staysOnLine,
                                      std::span<const uint32_t> closeIndex);

} // namespace lintaro
