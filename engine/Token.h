// One token of the SQL text and the kinds a token can have.
#pragma once

#include "TextPosition.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

enum class TokenKind : uint8_t {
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

// The value of a "-" separator that ends its input line: SQL*Plus reads it as "the statement
// goes on at the next line", so it must stay the last character of its line.
constexpr int32_t LineContinuation = 1;

// Where a token begins: its line and the index of its first character.
struct TokenPosition {
    int32_t line = 1;   // 1-based input line
    int32_t offset = 0; // 0-based index in the input
};

// A script has many tokens: the fields are sized and ordered so that a token takes 32 bytes.
struct CBaseToken {
    TokenKind kind = TokenKind::Word;
    // The character of a one-character token, when it is ASCII, else 0: separators are told
    // apart without reading the text.
    char asciiChar = 0;
    int16_t value = 0;  // keyword id of a Keyword; CommentStyle of a Comment; LineContinuation
                        // of a "-" that ends its line; else 0
    int32_t length = 0;      // characters in text
    std::u16string_view text; // into the characters of the TokenList that holds the token
    // Taken right after the token's first character.
    TokenPosition position;

    bool is(TokenKind k) const { return kind == k; }
    // c is ASCII.
    bool isSeparator(char16_t c) const {
        return kind == TokenKind::Separator && asciiChar == static_cast<char>(c);
    }
    bool isKeyword(int32_t id) const { return kind == TokenKind::Keyword && value == id; }
};
static_assert(sizeof(CBaseToken) <= 32);

// Whether b begins right where a ends, with no white space or line break between (a token joined
// across a blank is no longer as long as the input it came from, and does not touch what follows).
inline bool Touches(const CBaseToken& a, const CBaseToken& b) {
    return a.position.offset + a.length == b.position.offset;
}

// Whether a colon right before t joins it into one token. A literal, quoted name or comment
// keeps its own kind: joined into a bind variable it would take the bind variables' letter case
// or escape removal; a continuation mark must stay the last character of its line; in a run of
// colons only the last one takes in what follows, as Oracle reads "::a".
inline bool ColonMayTakeIn(const CBaseToken& t) {
    return t.kind != TokenKind::String && t.kind != TokenKind::QuotedName &&
           t.kind != TokenKind::Comment && !(t.isSeparator(u'-') && t.value == LineContinuation) &&
           !t.isSeparator(u':');
}

// The tokens of one run and the characters they view: the text they were cut from, and the
// joined text of merged tokens. Neither store ever moves, so a view stays valid for the run.
class TokenList {
public:
    // Empties the list and copies text as the characters that its tokens will view; the memory
    // of the last run is used again.
    void Reset(std::u16string_view text);
    // Empties the list and gives its memory back.
    void Clear();
    // The characters that tokens will view, for changes before they are cut (blanking).
    std::u16string& MutableInput() { return m_chars; }

    // The text that tokens are cut from.
    std::u16string_view Input() const { return m_chars; }

    CBaseToken& Add(TokenKind kind, int32_t value, std::u16string_view text,
                    TokenPosition position) {
        const char asciiChar =
            text.size() == 1 && text[0] < 0x80 ? static_cast<char>(text[0]) : '\0';
        m_items.push_back({kind, asciiChar, static_cast<int16_t>(value),
                           static_cast<int32_t>(text.size()), text, position});
        return m_items.back();
    }
    // Gives into the text of both tokens, as one token of the given kind.
    void Join(CBaseToken& into, const CBaseToken& next, TokenKind kind);
    // The characters of token, for changes that keep their number (letter case).
    std::span<char16_t> MutableText(const CBaseToken& token);

    std::vector<CBaseToken>& Items() { return m_items; }
    const std::vector<CBaseToken>& Items() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    CBaseToken& operator[](size_t i) { return m_items[i]; }
    const CBaseToken& operator[](size_t i) const { return m_items[i]; }

private:
    std::vector<CBaseToken> m_items;
    std::u16string m_chars;
    std::u16string m_joined;
};

} // namespace lintaro
