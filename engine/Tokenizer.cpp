// The tokenizer's second stage: splitting code runs into words and separators.
#include "Tokenizer.h"

#include "WordTables.h"

namespace lintaro {

namespace {

void AddToken(std::vector<CBaseToken>& tokens, const TextPosition& start, std::u16string_view text,
              TokenKind kind, int32_t value) {
    CBaseToken& token = tokens.emplace_back();
    token.kind = kind;
    token.value = value;
    token.text.assign(text);
    token.length = static_cast<int32_t>(text.size());
    token.position = start;
}

bool IsWhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

void SplitCodeRun(std::u16string_view run, TextPosition position, std::vector<CBaseToken>& tokens) {
    size_t wordStart = 0;
    bool inWord = false;
    TextPosition wordPosition;
    for (size_t j = 0; j < run.size(); ++j) {
        const char16_t c = run[j];
        position.advance(c);
        const bool white = IsWhiteSpace(c);
        if (white || IsSeparator(c)) {
            if (inWord)
                AddToken(tokens, wordPosition, run.substr(wordStart, j - wordStart),
                         TokenKind::Word, 0);
            inWord = false;
            if (!white)
                AddToken(tokens, position, run.substr(j, 1), TokenKind::Separator, 0);
        } else if (!inWord) {
            inWord = true;
            wordStart = j;
            wordPosition = position;
        }
    }
    if (inWord)
        AddToken(tokens, wordPosition, run.substr(wordStart), TokenKind::Word, 0);
}

} // namespace

void Tokenize(std::u16string_view input, std::vector<CBaseToken>& tokens) {
    tokens.reserve(tokens.size() + input.size() / 4);
    ForEachChunk(input, [&](ChunkKind kind, const TextPosition& start, std::u16string_view text) {
        switch (kind) {
        case ChunkKind::Code:
            SplitCodeRun(text, start, tokens);
            break;
        case ChunkKind::BlockComment:
            AddToken(tokens, start, text, TokenKind::Comment, BlockComment);
            break;
        case ChunkKind::LineComment:
            AddToken(tokens, start, text, TokenKind::Comment, LineComment);
            break;
        case ChunkKind::String:
            AddToken(tokens, start, text, TokenKind::String, 0);
            break;
        case ChunkKind::QuotedName:
            AddToken(tokens, start, text, TokenKind::QuotedName, 0);
            break;
        }
    });
}

} // namespace lintaro
