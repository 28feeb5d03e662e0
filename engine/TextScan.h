// Searches through UTF-16 text for the few characters that end a run of it: eight characters at
// a time where the processor can compare them together.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {

// The first index from i on, below end, whose character is one of Stops; end when there is none.
template <char16_t... Stops>
size_t FindAnyOf(const char16_t* text, size_t i, size_t end) {
#if defined(__SSE2__)
    for (; i + 8 <= end; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i hits =
            (... | _mm_cmpeq_epi16(chunk, _mm_set1_epi16(static_cast<short>(Stops))));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
    }
#endif
    while (i < end && ((text[i] != Stops) && ...))
        ++i;
    return i;
}

// The index of the line feed that ends the line holding index from; text.size() for the last line.
inline size_t LineEnd(std::u16string_view text, size_t from) {
    return from >= text.size() ? text.size() : FindAnyOf<u'\n'>(text.data(), from, text.size());
}

} // namespace lintaro
