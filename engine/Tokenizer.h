// The tokenizer: cuts SQL text into comments, string literals and quoted names, kept whole, and
// code runs, which it splits into words, separators and operators without their white space.
#pragma once

#include "TextScan.h"
#include "Token.h"

#include <string_view>

namespace lintaro {

enum class ChunkKind { Code, BlockComment, LineComment, String, QuotedName };

// Makes tokens the tokens of input, in input order; the list keeps a copy of input as its
// characters. (ReadScript does the same for a script, its SQL*Plus lines set aside.)
void Tokenize(std::u16string_view input, TokenList& tokens);

// Adds the tokens of one chunk that the chunk scanner told, with its start position, to tokens.
void AddChunkTokens(ChunkKind kind, const TokenPosition& start, std::u16string_view text,
                    TokenList& tokens);

// Reads a text character by character and tells each chunk as it completes: a comment, a string
// literal (Oracle's q'[...]' and N'...' forms included, prefix and all), a quoted name, or the
// code run between them. A chunk's start position is the position right after its first
// character for a comment, literal or quoted name, and right before its first character for a
// code run. What is never closed runs to the end of the text.
class ChunkScanner {
public:
    explicit ChunkScanner(std::u16string_view text) : m_text(text) {}

    // Reads the character at index i; indices come one after another from 0.
    template <typename Visit>
    void Step(size_t i, Visit&& visit);
    // Step for a line feed at index i, which in code only begins the next line.
    template <typename Visit>
    void StepLineFeed(size_t i, Visit&& visit) {
        if (m_mode != Code)
            return Step(i, visit);
        m_lastWasCode = true;
        ++m_line;
    }
    // Tells what is left once the last character was read.
    template <typename Visit>
    void Finish(Visit&& visit);

    // What the next character continues: Code outside comments, literals and quoted names.
    ChunkKind Mode() const;
    // The first index from i on, below end, whose character can change what is being read: every
    // character before it continues the current chunk and is no line feed.
    size_t SkipInert(size_t i, size_t end) const;
    // Whether the character read last is code: read outside comments, literals and quoted
    // names, and opening none of them.
    bool LastWasCode() const { return m_lastWasCode; }

private:
    enum State { Code, BlockComment, LineComment, String, QuotedName, QuoteString };

    template <typename Visit>
    void emit(Visit& visit, ChunkKind kind, const TokenPosition& start, size_t from, size_t to) {
        if (to > from)
            visit(kind, start, m_text.substr(from, to - from));
    }
    // Tells the chunk that ends with the character at index i, and goes back to code.
    template <typename Visit>
    void closeChunk(Visit& visit, ChunkKind kind, size_t i, bool lineFeed) {
        emit(visit, kind, m_chunkStart, m_bufferStart, i + 1);
        m_bufferStart = i + 1;
        m_chunkStart = after(i, lineFeed);
        m_mode = Code;
    }
    // The position of the character at index k, and of the one after it (on the next line
    // after a line feed). Only lines are counted: a chunk's position is its line and offset.
    TokenPosition at(size_t k) const { return {m_line, static_cast<int32_t>(k)}; }
    TokenPosition after(size_t k, bool lineFeed) const {
        return {m_line + (lineFeed ? 1 : 0), static_cast<int32_t>(k + 1)};
    }
    // Whether the word starting at index k stands alone: nothing of a word right before it.
    bool wordStartsAt(size_t k) const;
    static char16_t closingDelimiter(char16_t open);

    std::u16string_view m_text;
    int32_t m_line = 1; // the 1-based line of the character being read
    TokenPosition m_chunkStart;
    size_t m_bufferStart = 0; // the chunk being collected is text[bufferStart, i]
    State m_mode = Code;
    size_t m_apostrophes = 0; // in a plain literal: apostrophes read so far
    size_t m_quoteStart = 0;  // in a q-literal: index of its opening apostrophe
    char16_t m_closing = 0;   // in a q-literal: the delimiter that closes it
    bool m_lastWasCode = false;
};

// Calls visit(kind, start, text) for every non-empty chunk of text, in text order.
template <typename Visit>
void ForEachChunk(std::u16string_view text, Visit&& visit) {
    ChunkScanner scanner(text);
    for (size_t i = scanner.SkipInert(0, text.size()); i < text.size();
         i = scanner.SkipInert(i + 1, text.size()))
        scanner.Step(i, visit);
    scanner.Finish(visit);
}

inline ChunkKind ChunkScanner::Mode() const {
    switch (m_mode) {
    case Code:
        return ChunkKind::Code;
    case BlockComment:
        return ChunkKind::BlockComment;
    case LineComment:
        return ChunkKind::LineComment;
    case QuotedName:
        return ChunkKind::QuotedName;
    case String:
    case QuoteString:
        break;
    }
    return ChunkKind::String;
}

inline size_t ChunkScanner::SkipInert(size_t i, size_t end) const {
    const char16_t* text = m_text.data();
    switch (m_mode) {
    case Code:
        // Comments open at their second character; literals at their quote.
        return FindCodeStop(text, i, end);
    case BlockComment:
        return FindAnyOf<u'/', u'\n'>(text, i, end);
    case LineComment:
        return FindAnyOf<u'\n'>(text, i, end);
    case String:
        return FindAnyOf<u'\'', u'\n'>(text, i, end);
    case QuotedName:
        return FindAnyOf<u'"', u'\n'>(text, i, end);
    case QuoteString:
        if (i <= m_quoteStart + 1)
            return i; // the delimiter is still to be read
        return FindAnyOf<u'\'', u'\n'>(text, i, end);
    }
    return i;
}

template <typename Visit>
void ChunkScanner::Step(size_t i, Visit&& visit) {
    const char16_t c = m_text[i];
    const bool lineFeed = c == u'\n';
    const bool atLeastTwo = i > m_bufferStart;
    m_lastWasCode = false;

    switch (m_mode) {
    case BlockComment:
        // As Oracle reads it, the */ that closes must come after the /*: «/*/» opens only.
        if (i >= m_bufferStart + 3 && m_text[i - 1] == u'*' && c == u'/')
            closeChunk(visit, ChunkKind::BlockComment, i, lineFeed);
        break;
    case LineComment:
        if (lineFeed)
            closeChunk(visit, ChunkKind::LineComment, i, lineFeed);
        break;
    case String:
        // Complete at an even number of apostrophes that no other one follows: doubled
        // apostrophes inside pair up, the opening one with the closing.
        if (c == u'\'' && ++m_apostrophes % 2 == 0 &&
            (i + 1 == m_text.size() || m_text[i + 1] != u'\''))
            closeChunk(visit, ChunkKind::String, i, lineFeed);
        break;
    case QuoteString:
        // q'<delimiter>...<closing delimiter>': apostrophes inside need no doubling.
        if (i == m_quoteStart + 1) {
            m_closing = closingDelimiter(c);
        } else if (c == u'\'' && i >= m_quoteStart + 3 && m_text[i - 1] == m_closing) {
            closeChunk(visit, ChunkKind::String, i, lineFeed);
        }
        break;
    case QuotedName:
        if (atLeastTwo && c == u'"')
            closeChunk(visit, ChunkKind::QuotedName, i, lineFeed);
        break;
    case Code:
        m_lastWasCode = true;
        if (atLeastTwo && m_text[i - 1] == u'/' && c == u'*') {
            emit(visit, ChunkKind::Code, m_chunkStart, m_bufferStart, i - 1);
            m_chunkStart = at(i - 1);
            m_bufferStart = i - 1;
            m_mode = BlockComment;
            m_lastWasCode = false;
        } else if (atLeastTwo && m_text[i - 1] == u'-' && c == u'-') {
            emit(visit, ChunkKind::Code, m_chunkStart, m_bufferStart, i - 1);
            m_chunkStart = at(i - 1);
            m_bufferStart = i - 1;
            m_mode = LineComment;
            m_lastWasCode = false;
        } else if (c == u'\'') {
            // A prefix of q, nq or n written against the apostrophe belongs to the literal.
            auto isLetter = [&](size_t k, char16_t lower) {
                return k >= m_bufferStart && (m_text[k] | 0x20) == lower;
            };
            size_t start = i;
            State mode = String;
            if (i >= 1 && isLetter(i - 1, u'q')) {
                if (wordStartsAt(i - 1)) {
                    start = i - 1;
                    mode = QuoteString;
                } else if (i >= 2 && isLetter(i - 2, u'n') && wordStartsAt(i - 2)) {
                    start = i - 2;
                    mode = QuoteString;
                }
            } else if (i >= 1 && isLetter(i - 1, u'n') && wordStartsAt(i - 1)) {
                start = i - 1;
            }
            emit(visit, ChunkKind::Code, m_chunkStart, m_bufferStart, start);
            m_chunkStart = at(start);
            m_bufferStart = start;
            m_apostrophes = 1;
            m_quoteStart = i;
            m_mode = mode;
            m_lastWasCode = false;
        } else if (c == u'"') {
            emit(visit, ChunkKind::Code, m_chunkStart, m_bufferStart, i);
            m_chunkStart = at(i);
            m_bufferStart = i;
            m_mode = QuotedName;
            m_lastWasCode = false;
        }
        break;
    }
    if (lineFeed)
        ++m_line;
}

template <typename Visit>
void ChunkScanner::Finish(Visit&& visit) {
    emit(visit, Mode(), m_chunkStart, m_bufferStart, m_text.size());
    m_bufferStart = m_text.size();
}

} // namespace lintaro
