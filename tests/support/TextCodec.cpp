// Text conversions for tests.
#include "TextCodec.h"

#include <cstdint>
#include <cstdio>

namespace lintaro::test {

namespace {

// Length of the well-formed UTF-8 sequence at bytes[i] and its code point; 0 when there is none.
// Surrogate code points are accepted when allowSurrogates is set.
size_t Utf8Sequence(std::string_view bytes, size_t i, bool allowSurrogates, char32_t& cp) {
    // Returns 0 for a truncated or malformed sequence, never reading past the end of bytes; on
    // success cp holds the decoded value.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t length;
    char32_t min;
    // Lead bytes C0, C1 and F5 to FF are refused here because they can only start overlong or
    // out-of-range sequences.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // min rejects overlong forms the lead byte ranges let through, e.g. E0 80 80 decodes to 0,
    // below 0x800, so it gives 0; F4 90 80 80 passes the lead check but exceeds 0x10FFFF.
    if (cp < min || cp > 0x10FFFF) return 0;
    if (!allowSurrogates && cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return length;
}

// Splits code points past the BMP into a surrogate pair, e.g. 0x1F600 minus 0x10000 is 0xF600,
// giving 0xD83D (0xD800 + 0x3D) then 0xDE00 (0xDC00 + 0x200).
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Expects cp at most 0x10FFFF; ToUtf8 and Quote never hand it a lone surrogate.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Calls visit(code point, is lone surrogate) for each character of text.
template <typename Visit> void ForEachCodePoint(std::u16string_view text, Visit&& visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Only a high surrogate directly followed by a low one is combined; a low one alone, or a
        // high one at the end or before a non-low unit, is passed on with the lone flag set.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            visit(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00), false);
            ++i;
        } else {
            visit(char32_t(c), c >= 0xD800 && c <= 0xDFFF);
        }
    }
}

} // namespace

std::u16string DecodeUtf8OrLatin1(std::string_view bytes) {
    std::u16string out;
    // One UTF-16 unit never takes more than one byte, so bytes.size() is enough for either result.
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t length = Utf8Sequence(bytes, i, false, cp);
        // All or nothing: the first invalid sequence, including an encoded surrogate, discards
        // what was decoded and maps every byte to the code unit of the same value.
        if (length == 0) {
            out.clear();
            for (const char byte : bytes)
                out.push_back(static_cast<unsigned char>(byte));
            return out;
        }
        AppendUtf16(out, cp);
        i += length;
    }
    return out;
}

std::u16string DecodeLenient(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const size_t length = Utf8Sequence(bytes, i, true, cp);
        // Only the offending byte falls back to its own value and decoding resumes at the next
        // byte; encoded surrogates come through as lone surrogate units.
        if (length == 0) {
            out.push_back(static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            AppendUtf16(out, cp);
            i += length;
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    // Lone surrogates become U+FFFD, so the output is always valid UTF-8.
    ForEachCodePoint(text, [&](char32_t cp, bool lone) { AppendUtf8(out, lone ? 0xFFFD : cp); });
    return out;
}

std::string Quote(std::u16string_view text) {
    std::string out = "«";
    ForEachCodePoint(text, [&](char32_t cp, bool lone) {
        char escaped[16];
        switch (cp) {
        case U'\n':
            out += "\\n";
            // Each return ends the lambda for this character only; the loop goes on.
            return;
        case U'\r':
            out += "\\r";
            return;
        case U'\t':
            out += "\\t";
            return;
        case U'\\':
            out += "\\\\";
            return;
        default:
            break;
        }
        if (lone || cp < 0x20 || cp == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(cp));
            out += escaped;
        } else {
            AppendUtf8(out, cp);
        }
    });
    return out + "»";
}

} // namespace lintaro::test
