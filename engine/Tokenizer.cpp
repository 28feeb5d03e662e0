// The tokenizer's second stage: splitting code runs into words, separators and operators.
#include "Tokenizer.h"

#include "WordTables.h"

#include <array>

namespace lintaro {

namespace {

// What a character of a code run is; every character but these ASCII ones belongs to words.
enum class CharClass : uint8_t { Word, White, Separator, MaybeOperator };

constexpr std::array<CharClass, 128> kAsciiClass = [] {
    std::array<CharClass, 128> table{};
    for (char16_t c : kWhiteSpace)
        table[c] = CharClass::White;
    for (char16_t c : kSeparators)
        table[c] = CharClass::Separator;
    table[u'^'] = table[u'~'] = CharClass::MaybeOperator; // «^=», «~=»; alone, part of a word
    return table;
}();

CharClass ClassOf(char16_t c) { return c < 128 ? kAsciiClass[c] : CharClass::Word; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A word that a signed exponent may continue: digits and an e («1e-5», «.5e-3»), also after
// characters that Oracle does not take into names («@5e-3»), or a lone e right after the dot of
// a number («1.e-5»).
bool TakesExponentSign(std::u16string_view run, size_t wordStart, size_t end) {
    const std::u16string_view word = run.substr(wordStart, end - wordStart);
    if (word.empty() || (word.back() | 0x20) != u'e')
        return false;
    if (word.size() == 1)
        return wordStart >= 2 && run[wordStart - 1] == u'.' && IsDigit(run[wordStart - 2]);
    size_t digits = word.size() - 1;
    while (digits > 0 && IsDigit(word[digits - 1]))
        --digits;
    if (digits == word.size() - 1)
        return false;
    if (digits == 0)
        return true;
    return !IsNameChar(word[digits - 1]);
}

// A "-" that ends its line is SQL*Plus's continuation mark; so is one that ends the text, as the
// last line does where runEndsText.
bool EndsItsLine(std::u16string_view run, size_t j, bool runEndsText) {
    for (size_t k = j + 1; k < run.size(); ++k) {
        if (run[k] == u'\n')
            return true;
        if (run[k] != u' ' && run[k] != u'\t' && run[k] != u'\r')
            return false;
    }
    return runEndsText;
}

void SplitCodeRun(std::u16string_view run, const TokenPosition& start, TokenList& tokens) {
    int32_t line = start.line;
    // The position of the token that begins at index k of the run.
    auto positionAt = [&](size_t k) {
        return TokenPosition{line, start.offset + static_cast<int32_t>(k)};
    };
    size_t wordStart = 0;
    bool inWord = false;
    auto endWord = [&](size_t end) {
        if (inWord)
            tokens.Add(TokenKind::Word, 0, run.substr(wordStart, end - wordStart),
                       positionAt(wordStart));
        inWord = false;
    };
    for (size_t j = 0; j < run.size(); ++j) {
        const char16_t c = run[j];
        const CharClass cls = ClassOf(c);
        if (cls == CharClass::Word) {
            if (!inWord) {
                inWord = true;
                wordStart = j;
            }
            // Words are most of a code run: the rest of this one goes by at once.
            while (j + 1 < run.size() && ClassOf(run[j + 1]) == CharClass::Word)
                ++j;
            continue;
        }
        if (cls == CharClass::White) {
            endWord(j);
            if (c == u'\n')
                ++line;
            // A run of blanks, as indents a line, goes by at once too.
            j = SkipAllOf<u' ', u'\t'>(run.data(), j + 1, run.size()) - 1;
            continue;
        }
        const char16_t next = j + 1 < run.size() ? run[j + 1] : 0;

        if (inWord && (c == u'+' || c == u'-') && IsDigit(next) &&
            TakesExponentSign(run, wordStart, j))
            continue; // the sign belongs to the number
        if ((c == u'*' && next == u'*') || ((c == u'^' || c == u'~') && next == u'=')) {
            // «**», «^=» and «~=» are operators of their own, never two tokens.
            endWord(j);
            tokens.Add(c == u'*' ? TokenKind::Separator : TokenKind::Comparison, 0,
                       run.substr(j, 2), positionAt(j));
            ++j;
            continue;
        }
        if (cls == CharClass::Separator) {
            endWord(j);
            const bool continuation =
                c == u'-' &&
                EndsItsLine(run, j,
                            static_cast<size_t>(start.offset) + run.size() == tokens.Input().size());
            tokens.Add(TokenKind::Separator, continuation ? LineContinuation : 0, run.substr(j, 1),
                       positionAt(j));
        } else if (!inWord) {
            inWord = true;
            wordStart = j;
        }
    }
    endWord(run.size());
}

} // namespace

// Oracle reads a prefix as the start of a literal after anything that cannot be part of a name,
// e.g. "]n'x'".
// After a colon the letter begins a bind variable's name instead: ":n'x'" is :n and 'x'.
bool ChunkScanner::wordStartsAt(size_t k) const {
    if (k == m_bufferStart) return true;
    const char16_t c = m_text[k - 1];
    return !IsNameChar(c) && c != u':';
}

char16_t ChunkScanner::closingDelimiter(char16_t open) {
    switch (open) {
    case u'[':
        return u']';
    case u'{':
        return u'}';
    case u'(':
        return u')';
    case u'<':
        return u'>';
    default:
        return open;
    }
}

void AddChunkTokens(ChunkKind kind, const TokenPosition& start, std::u16string_view text,
                    TokenList& tokens) {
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
}

void Tokenize(std::u16string_view input, TokenList& tokens) {
    tokens.Reset(input);
    ForEachChunk(tokens.Input(), [&](ChunkKind kind, const TokenPosition& start,
                                     std::u16string_view text) {
        AddChunkTokens(kind, start, text, tokens);
    });
}

} // namespace lintaro
