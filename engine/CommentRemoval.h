// The comments a full format removes, and those it keeps so that SQL*Plus reads their lines as
// before.
#pragma once

#include "Token.h"

#include "options/Options.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lintaro {

// The line a token ends on; a line comment's own line feed ends its line, not the next.
int32_t LastLine(const CBaseToken& token);

// Whether the options remove the comment: every comment, or every one but optimizer hints
// («/*+ ... */», «--+ ...»).
bool IsRemovable(const CBaseToken& comment, const COptions::CComments& options);

// Asks of a comment that the options remove whether SQL*Plus needs it to read its line as before.
// betweenStatements tells, for each 0-based input line, whether it begins between statements.
class CommentGuards {
public:
    CommentGuards(std::span<const CBaseToken> tokens, const COptions::CComments& options,
                  const std::vector<bool>* betweenStatements)
        : m_tokens(tokens), m_options(options), m_betweenStatements(betweenStatements) {}

    // Whether the comment at index stands on a line whose reading depends on it: without it
    // the line would be a SQL*Plus command (where it begins between statements) or a lone "/"
    // or ".".
    bool GuardsCommandWord(size_t index) const;
    bool GuardsTerminator(size_t index) const;

private:
    bool removable(const CBaseToken& token) const {
        return token.kind == TokenKind::Comment && IsRemovable(token, m_options);
    }

    std::span<const CBaseToken> m_tokens;
    const COptions::CComments& m_options;
    const std::vector<bool>* m_betweenStatements;
};

// What becomes of each token's comment in a full format: only comments that the options remove
// go, and not all of them: SQL*Plus needs a comment whose line it guards (that line is then
// written as it stands), and one after a "-" on its line, which without it could end the line as
// SQL*Plus's continuation mark; and one between two operator characters that would otherwise be
// read as one operator («= /* c */ =»).
// A comment that guards a line as a command's word does so only while that line begins between
// statements.
enum class CommentFate : uint8_t { Stays, Goes, GuardsLine, GuardsCommandLine };

inline bool GuardsItsLine(CommentFate fate) {
    return fate == CommentFate::GuardsLine || fate == CommentFate::GuardsCommandLine;
}

// The fate of each of tokens (analysed), in order; empty when the options remove no comment.
std::vector<CommentFate> DecideComments(std::span<const CBaseToken> tokens,
                                        const COptions::CComments& options,
                                        const std::vector<bool>* betweenStatements);

} // namespace lintaro
