// The tokenizer's second stage: splitting code runs into words and separators.
#include "Tokenizer.h"

#include "WordTables.h"

namespace lintaro {

namespace {

bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

void SplitCodeRun(std::u16string_view run, TextPosition position, TokenList& tokens) {
    size_t wordStart = 0;
    bool inWord = false;
    TextPosition wordPosition;
    for (size_t j = 0; j < run.size(); ++j) {
        const char16_t c = run[j];
        position.advance(c);
        const bool white = IsWhiteSpace(c);
        if (white || IsSeparator(c)) {
            if (inWord)
                tokens.Add(TokenKind::Word, 0, run.substr(wordStart, j - wordStart), wordPosition);
            inWord = false;
            if (!white)
                tokens.Add(TokenKind::Separator, 0, run.substr(j, 1), position);
        } else if (!inWord) {
            inWord = true;
            wordStart = j;
            wordPosition = position;
        }
    }
    if (inWord)
        tokens.Add(TokenKind::Word, 0, run.substr(wordStart), wordPosition);
}

} // namespace

void Tokenize(std::u16string_view input, TokenList& tokens) {
    tokens.Reset(input);
    ForEachChunk(tokens.Input(), [&](ChunkKind kind, const TextPosition& start,
                                     std::u16string_view text) {
        switch (kind) {
        case ChunkKind::Code:
            SplitCodeRun(text, start, tokens);
            break;
        case ChunkKind::BlockComment:
            tokens.Add(TokenKind::Comment, BlockComment, text, start);
            break;
        case ChunkKind::LineComment:
            tokens.Add(TokenKind::Comment, LineComment, text, start);
            break;
        case ChunkKind::String:
            tokens.Add(TokenKind::String, 0, text, start);
            break;
        case ChunkKind::QuotedName:
            tokens.Add(TokenKind::QuotedName, 0, text, start);
            break;
        }
    });
}

} // namespace lintaro
