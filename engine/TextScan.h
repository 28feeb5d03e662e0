// Searches through UTF-16 text for the few characters that end a run of it, eight characters at a
// time where the processor can compare them together, the lines of a text, and words compared
// in any letter case.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {

// The upper case of an ASCII letter; any other character as it is.
constexpr char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

// Whether text is upper, with its ASCII letters in any letter case.
inline bool EqualsUpper(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size())
        return false;
    for (size_t k = 0; k < text.size(); ++k)
        if (UpperAscii(text[k]) != upper[k])
            return false;
    return true;
}

// Whether text is one of words (each in upper case), with its ASCII letters in any letter case.
template <typename Words>
bool EqualsAnyUpper(std::u16string_view text, const Words& words) {
    for (std::u16string_view upper : words)
        if (EqualsUpper(text, upper))
            return true;
    return false;
}

// The first index from i on, below end, whose character is one of Chars when inSet is true, or
// none of them when it is false; end when there is none.
template <bool inSet, char16_t... Chars>
size_t FirstWhere(const char16_t* text, size_t i, size_t end) {
#if defined(__SSE2__)
    for (; i + 8 <= end; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i hits =
            (... | _mm_cmpeq_epi16(chunk, _mm_set1_epi16(static_cast<short>(Chars))));
        if (const int mask = _mm_movemask_epi8(hits) ^ (inSet ? 0 : 0xFFFF))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    while (i < end && ((text[i] == Chars) || ...) != inSet)
        ++i;
    return i;
}

// The first index from i on, below end, whose character is one of Stops; end when there is none.
template <char16_t... Stops>
size_t FindAnyOf(const char16_t* text, size_t i, size_t end) {
    return FirstWhere<true, Stops...>(text, i, end);
}

// The first index from i on, below end, whose character is none of Skipped; end when there is none.
template <char16_t... Skipped>
size_t SkipAllOf(const char16_t* text, size_t i, size_t end) {
    return FirstWhere<false, Skipped...>(text, i, end);
}

// The first index from i on, below end, whose character can change how code is read: an
// apostrophe, a double quote, a line feed, or the second character of "--" or "/*", where a
// comment opens. A lone "-" or "*" is an operator like any other and is passed over.
inline size_t FindCodeStop(const char16_t* text, size_t i, size_t end) {
    auto isStop = [&](size_t k) {
        const char16_t c = text[k];
        return c == u'\'' || c == u'"' || c == u'\n' ||
               (k > 0 && ((c == u'-' && text[k - 1] == u'-') || (c == u'*' && text[k - 1] == u'/')));
    };
#if defined(__SSE2__)
    if (i == 0 && end > 0) {
        if (isStop(0))
            return 0;
        i = 1;
    }
    const __m128i apostrophe = _mm_set1_epi16(u'\'');
    const __m128i quote = _mm_set1_epi16(u'"');
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i minus = _mm_set1_epi16(u'-');
    const __m128i star = _mm_set1_epi16(u'*');
    const __m128i slash = _mm_set1_epi16(u'/');
    for (; i + 8 <= end; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // The characters before these eight, to tell the second character of a pair.
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - 1));
        const __m128i single = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(chunk, apostrophe), _mm_cmpeq_epi16(chunk, quote)),
            _mm_cmpeq_epi16(chunk, lineFeed));
        const __m128i pairs = _mm_or_si128(
            _mm_and_si128(_mm_cmpeq_epi16(chunk, minus), _mm_cmpeq_epi16(before, minus)),
            _mm_and_si128(_mm_cmpeq_epi16(chunk, star), _mm_cmpeq_epi16(before, slash)));
        if (const int mask = _mm_movemask_epi8(_mm_or_si128(single, pairs)))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    while (i < end && !isStop(i))
        ++i;
    return i;
}

// The start of the line count lines after the one that holds index from, or from itself for a
// count of 0; text.size() + 1 when the text has fewer lines.
inline size_t SkipLines(std::u16string_view text, size_t from, size_t count) {
    if (count == 0)
        return from;
    const char16_t* data = text.data();
    size_t i = from;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Two mask bits a character; most blocks hold no line feed at all.
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, lineFeed)));
        while (mask != 0) {
            const auto at = static_cast<unsigned>(__builtin_ctz(mask));
            if (--count == 0)
                return i + at / 2 + 1;
            mask &= ~(3u << at);
        }
    }
#endif
    for (; i < text.size(); ++i)
        if (data[i] == u'\n' && --count == 0)
            return i + 1;
    return text.size() + 1;
}

// The index of the line feed that ends the line holding index from; text.size() for the last line.
inline size_t LineEnd(std::u16string_view text, size_t from) {
    return from >= text.size() ? text.size() : FindAnyOf<u'\n'>(text.data(), from, text.size());
}

// Calls f(index, begin, end) for each line of text: its 0-based number, where its characters
// begin and where they end (at its line feed, or the end of the text).
template <typename F>
void ForEachLine(std::u16string_view text, F&& f) {
    for (size_t line = 0, begin = 0;; ++line) {
        const size_t end = LineEnd(text, begin);
        f(line, begin, end);
        if (end == text.size())
            return;
        begin = end + 1;
    }
}

// Indentation: spaces and tabs.
inline bool IsIndentChar(char16_t c) {
    return c == u' ' || c == u'\t';
}

// The blanks of a line: indentation, and the carriage return of a CR LF line end.
inline bool IsLineBlank(char16_t c) {
    return IsIndentChar(c) || c == u'\r';
}

// The line without the blanks at its ends.
inline std::u16string_view Trimmed(std::u16string_view line) {
    while (!line.empty() && IsLineBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsLineBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

} // namespace lintaro
