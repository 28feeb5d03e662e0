// The tokenizer: cuts SQL text into comments, string literals and quoted names, kept whole, and
// code runs, which it splits into words and separator characters without their white space.
#pragma once

#include "Token.h"

#include <string_view>
#include <vector>

namespace lintaro {

enum class ChunkKind { Code, BlockComment, LineComment, String, QuotedName };

// Makes tokens the tokens of input, in input order.
void Tokenize(std::u16string_view input, TokenList& tokens);

// Calls visit(kind, start, text) for every non-empty chunk of input, in input order. start is
// the position right after the first character of a comment, literal or quoted name, and the
// position right before the first character of a code run. A comment, literal or quoted name
// that is never closed runs to the end of the input.
template <typename Visit>
void ForEachChunk(std::u16string_view input, Visit&& visit) {
    const size_t n = input.size();
    TextPosition position;
    TextPosition previous = position;
    TextPosition chunkStart = position;
    size_t bufferStart = 0; // the chunk being collected is input[bufferStart, i]
    ChunkKind mode = ChunkKind::Code;
    size_t apostrophes = 0; // in a literal: apostrophes before the current character

    auto emit = [&](ChunkKind kind, const TextPosition& start, size_t from, size_t to) {
        if (to > from)
            visit(kind, start, input.substr(from, to - from));
    };

    for (size_t i = 0; i < n; ++i) {
        const char16_t c = input[i];
        position.advance(c);
        const bool atLeastTwo = i > bufferStart;
        bool steppedBack = false;

        switch (mode) {
        case ChunkKind::BlockComment:
            if (atLeastTwo && input[i - 1] == u'*' && c == u'/') {
                emit(ChunkKind::BlockComment, chunkStart, bufferStart, i + 1);
                bufferStart = i + 1;
                chunkStart = position;
                mode = ChunkKind::Code;
            }
            break;
        case ChunkKind::LineComment:
            if (c == u'\n') {
                emit(ChunkKind::LineComment, chunkStart, bufferStart, i + 1);
                bufferStart = i + 1;
                chunkStart = position;
                mode = ChunkKind::Code;
            }
            break;
        case ChunkKind::String:
            // Complete once a character other than an apostrophe follows an even number of
            // apostrophes: doubled apostrophes inside pair up, the opening one with the closing.
            if (atLeastTwo && c != u'\'' && apostrophes % 2 == 0) {
                emit(ChunkKind::String, chunkStart, bufferStart, i);
                position = previous;
                chunkStart = previous;
                bufferStart = i;
                mode = ChunkKind::Code;
                --i; // the character is read again as code
                steppedBack = true;
            } else if (c == u'\'') {
                ++apostrophes;
            }
            break;
        case ChunkKind::QuotedName:
            if (atLeastTwo && c == u'"') {
                emit(ChunkKind::QuotedName, chunkStart, bufferStart, i + 1);
                bufferStart = i + 1;
                chunkStart = position;
                mode = ChunkKind::Code;
            }
            break;
        case ChunkKind::Code:
            if (atLeastTwo && input[i - 1] == u'/' && c == u'*') {
                emit(ChunkKind::Code, chunkStart, bufferStart, i - 1);
                chunkStart = previous;
                bufferStart = i - 1;
                mode = ChunkKind::BlockComment;
            } else if (atLeastTwo && input[i - 1] == u'-' && c == u'-') {
                emit(ChunkKind::Code, chunkStart, bufferStart, i - 1);
                chunkStart = previous;
                bufferStart = i - 1;
                mode = ChunkKind::LineComment;
            } else if (c == u'\'' || c == u'"') {
                emit(ChunkKind::Code, chunkStart, bufferStart, i);
                chunkStart = position;
                bufferStart = i;
                apostrophes = 1;
                mode = c == u'\'' ? ChunkKind::String : ChunkKind::QuotedName;
            }
            break;
        }

        if (i + 1 == n && !steppedBack)
            emit(mode, chunkStart, bufferStart, n);
        previous = position;
    }
}

} // namespace lintaro
