// The ANSI conversions on top of the text codec.
#include "AnsiText.h"

#include "TextCodec.h"

namespace lintaro {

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
