// The ANSI conversions on top of the text codec.
#include "AnsiText.h"

#include "TextCodec.h"

namespace lintaro {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The text with every surrogate that is not half of a pair replaced; whether any was.
bool ReplaceLoneSurrogates(std::u16string& text) {
    bool replaced = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            text[i] = kReplacement;
            replaced = true;
        }
    }
    return replaced;
}

} // namespace

std::u16string AnsiToText(std::string_view bytes) {
    return DecodeUtf8OrLatin1(bytes);
}

std::string TextToAnsi(std::u16string_view text, bool* replaced) {
    std::u16string clean(text);
    const bool anyReplaced = ReplaceLoneSurrogates(clean);
    if (replaced) *replaced = anyReplaced;
    const TextFileFormat utf8{TextEncoding::Utf8, false, false};
    return EncodeText(clean, utf8).value_or(std::string());
}

} // namespace lintaro
