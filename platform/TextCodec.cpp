// Decoding and encoding of text file bytes.
#include "TextCodec.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

uint8_t ByteAt(std::string_view bytes, size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

bool InRange(std::string_view bytes, size_t i, uint8_t low, uint8_t high) {
    return i < bytes.size() && ByteAt(bytes, i) >= low && ByteAt(bytes, i) <= high;
}

// Copies the run of ASCII bytes that begins at bytes[i], up to end, to out as characters and
// returns where it ends: most SQL is nothing else, so sixteen bytes are looked at and widened at a
// time where the processor can. out has room for every byte from i to end.
size_t WidenAsciiRun(std::string_view bytes, size_t i, size_t end, char16_t* out) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= end; i += 16, out += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        if (_mm_movemask_epi8(chunk) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    for (; i < end && ByteAt(bytes, i) < 0x80; ++i)
        *out++ = static_cast<char16_t>(bytes[i]);
    return i;
}

// Copies the run of ASCII characters that begins at text[i], up to end, to out as bytes and
// returns where it ends, sixteen characters at a time where possible. out has room for every
// character from i to end.
size_t NarrowAsciiRun(std::u16string_view text, size_t i, size_t end, char* out) {
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + 16 <= end; i += 16, out += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 8));
        const __m128i beyond = _mm_and_si128(_mm_or_si128(low, high), nonAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < end && text[i] < 0x80; ++i)
        *out++ = static_cast<char>(text[i]);
    return i;
}

// Results are written a block at a time from a small buffer: sizing a string first would fill
// all of it with zeros only to write it over again.
constexpr size_t kBlock = 4096;

// Well-formed UTF-8 only (no overlong forms, no surrogates, nothing above U+10FFFF), so that
// encoding the text again gives the same bytes; nothing for anything else.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size()); // no character takes fewer bytes than code units
    char16_t block[kBlock];
    size_t written = 0; // in block
    size_t i = 0;
    while (i < bytes.size()) {
        // A character takes two code units at most.
        if (written + 2 > kBlock) {
            text.append(block, written);
            written = 0;
        }
        const uint8_t lead = ByteAt(bytes, i);
        if (lead < 0x80) {
            const size_t end =
                WidenAsciiRun(bytes, i, std::min(bytes.size(), i + (kBlock - written)),
                              block + written);
            written += end - i;
            i = end;
            continue;
        }
        size_t length = 0;
        uint8_t secondLow = 0x80, secondHigh = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                secondLow = 0xA0;
            else if (lead == 0xED)
                secondHigh = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                secondLow = 0x90;
            else if (lead == 0xF4)
                secondHigh = 0x8F;
        } else {
            return std::nullopt;
        }
        if (!InRange(bytes, i + 1, secondLow, secondHigh)) return std::nullopt;
        for (size_t k = 2; k < length; ++k)
            if (!InRange(bytes, i + k, 0x80, 0xBF)) return std::nullopt;

        char32_t code = lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (ByteAt(bytes, i + k) & 0x3F);
        if (code >= 0x10000) {
            code -= 0x10000;
            block[written++] = static_cast<char16_t>(0xD800 + (code >> 10));
            block[written++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            block[written++] = static_cast<char16_t>(code);
        }
        i += length;
    }
    text.append(block, written);
    return text;
}

std::u16string DecodeLatin1(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](char byte) { return static_cast<char16_t>(static_cast<uint8_t>(byte)); });
    return text;
}

// Code units as they are, unpaired surrogates included, so that the bytes come back unchanged.
std::optional<std::u16string> DecodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i < bytes.size(); i += 2) {
        const uint8_t first = ByteAt(bytes, i), second = ByteAt(bytes, i + 1);
        text.push_back(
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool AppendUtf8(std::u16string_view text, std::string& bytes) {
    char block[kBlock];
    size_t written = 0; // in block
    for (size_t i = 0; i < text.size(); ++i) {
        // A character takes four bytes at most.
        if (written + 4 > kBlock) {
            bytes.append(block, written);
            written = 0;
        }
        if (text[i] < 0x80) {
            const size_t end = NarrowAsciiRun(
                text, i, std::min(text.size(), i + (kBlock - written)), block + written);
            written += end - i;
            i = end - 1;
            continue;
        }
        char32_t code = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            return false;
        }
        char* const out = block + written;
        if (code < 0x800) {
            out[0] = static_cast<char>(0xC0 | (code >> 6));
            out[1] = static_cast<char>(0x80 | (code & 0x3F));
            written += 2;
        } else if (code < 0x10000) {
            out[0] = static_cast<char>(0xE0 | (code >> 12));
            out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (code & 0x3F));
            written += 3;
        } else {
            out[0] = static_cast<char>(0xF0 | (code >> 18));
            out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (code & 0x3F));
            written += 4;
        }
    }
    bytes.append(block, written);
    return true;
}

bool AppendLatin1(std::u16string_view text, std::string& bytes) {
    for (char16_t c : text) {
        if (c > 0xFF) return false;
        bytes.push_back(static_cast<char>(c));
    }
    return true;
}

void AppendUtf16(std::u16string_view text, bool bigEndian, std::string& bytes) {
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
}

// A text is CR LF when it has line feeds and each of them follows a carriage return. Only then
// are the line ends touched: a text with bare line feeds, or with carriage returns alone, keeps
// every character, so mixed line ends survive as they are.
bool IsCrLf(std::u16string_view text) {
    bool anyLineFeed = false;
    for (size_t i = text.find(u'\n'); i != std::u16string_view::npos; i = text.find(u'\n', i + 1)) {
        if (i == 0 || text[i - 1] != u'\r') return false;
        anyLineFeed = true;
    }
    return anyLineFeed;
}

// Drops the carriage return of each CR LF. A carriage return before that one (CR CR LF) is text
// of its own and stays: writing puts back exactly one carriage return per line feed.
std::u16string WithLineFeeds(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            result.push_back(text[i]);
    return result;
}

} // namespace

std::optional<DecodedText> DecodeText(std::string_view bytes) {
    DecodedText decoded;
    TextFileFormat& format = decoded.format;
    if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BEMark);
        format.encoding = bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
        format.byteOrderMark = true;
        // Dropping the odd byte would lose it when the text is written back: refuse instead.
        std::optional<std::u16string> text = DecodeUtf16(bytes.substr(2), bigEndian);
        if (!text) return std::nullopt;
        decoded.text = std::move(*text);
    } else {
        format.byteOrderMark = bytes.starts_with(kUtf8Mark);
        const std::string_view body = format.byteOrderMark ? bytes.substr(3) : bytes;
        if (std::optional<std::u16string> text = DecodeUtf8(body)) {
            decoded.text = std::move(*text);
        } else {
            format.encoding = TextEncoding::Latin1;
            decoded.text = DecodeLatin1(body);
        }
    }
    format.crLf = IsCrLf(decoded.text);
    if (format.crLf) decoded.text = WithLineFeeds(decoded.text);
    return decoded;
}

std::u16string DecodeUtf8OrLatin1(std::string_view bytes) {
    if (std::optional<std::u16string> text = DecodeUtf8(bytes)) return std::move(*text);
    return DecodeLatin1(bytes);
}

std::optional<std::string> EncodeText(std::u16string_view text, const TextFileFormat& format,
                                      bool endWithLineEnd) {
    std::string bytes;
    const bool utf16 = format.encoding == TextEncoding::Utf16LE ||
                       format.encoding == TextEncoding::Utf16BE;
    bytes.reserve((utf16 ? 2 : 1) * (text.size() + text.size() / 32 + 4));
    if (format.byteOrderMark)
        bytes.append(format.encoding == TextEncoding::Utf16BE   ? kUtf16BEMark
                     : format.encoding == TextEncoding::Utf16LE ? kUtf16LEMark
                                                                : kUtf8Mark);
    auto append = [&](std::u16string_view piece) {
        switch (format.encoding) {
        case TextEncoding::Utf8:
            return AppendUtf8(piece, bytes);
        case TextEncoding::Latin1:
            return AppendLatin1(piece, bytes);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            AppendUtf16(piece, format.encoding == TextEncoding::Utf16BE, bytes);
            break;
        }
        return true;
    };
    const std::u16string_view lineEnd = format.crLf ? u"\r\n" : u"\n";
    // Lines are encoded one by one, so that CR LF line ends go out without a copy of the text.
    for (size_t begin = 0;;) {
        const size_t end = format.crLf ? text.find(u'\n', begin) : std::u16string_view::npos;
        if (!append(text.substr(begin, end == std::u16string_view::npos ? end : end - begin)))
            return std::nullopt;
        if (end == std::u16string_view::npos)
            break;
        append(lineEnd);
        begin = end + 1;
    }
    if (endWithLineEnd)
        append(lineEnd);
    return bytes;
}

bool ReplaceLoneSurrogates(std::u16string& text) {
    bool replaced = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            text[i] = 0xFFFD;
            replaced = true;
        }
    }
    return replaced;
}

std::string_view EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LE:
        return "UTF-16 LE";
    case TextEncoding::Utf16BE:
        return "UTF-16 BE";
    case TextEncoding::Latin1:
        break;
    }
    return "Latin-1";
}

} // namespace lintaro
