// One token of the SQL text and the kinds a token can have.
#pragma once

#include "TextPosition.h"

#include <cstdint>
#include <string>

namespace lintaro {

enum class TokenKind : int32_t {
    Word = 0,
    Keyword = 1,
    Separator = 2,
    Number = 3,
    Comment = 4,
    String = 5,
    DataType = 6,
    QuotedName = 10,
    Function = 11,
    StandardFunction = 13,
    Concatenation = 15,
    BindVariable = 16,
    Assignment = 17,
    Comparison = 18,
};

// The value of a comment token.
enum CommentStyle : int32_t { BlockComment = 0, LineComment = 1 };

struct CBaseToken {
    TokenKind kind = TokenKind::Word;
    int32_t value = 0;  // keyword id of a Keyword; CommentStyle of a Comment; else 0
    int32_t length = 0; // characters in text
    std::u16string text;
    // Taken right after the token's first character: line is its 1-based input line and
    // length its 1-based offset in the input.
    TextPosition position;

    bool is(TokenKind k) const { return kind == k; }
    bool isSeparator(char16_t c) const {
        return kind == TokenKind::Separator && text.size() == 1 && text[0] == c;
    }
    bool isKeyword(int32_t id) const { return kind == TokenKind::Keyword && value == id; }
};

} // namespace lintaro
