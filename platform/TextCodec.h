// Text file bytes to UTF-16 text and back: encoding, byte-order mark and line ends kept exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lintaro {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Latin1 };

// What writing a text back in its file's own form needs to know.
struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    // The bytes began with a byte-order mark. Latin-1 carries one only when bytes after a UTF-8
    // mark were not valid UTF-8: they are kept as Latin-1 and the UTF-8 mark with them.
    bool byteOrderMark = false;
    // Every line feed stood after a carriage return: the text holds bare line feeds, and writing
    // puts a carriage return before each of them again.
    bool crLf = false;

    bool operator==(const TextFileFormat&) const = default;
};

struct DecodedText {
    std::u16string text;
    TextFileFormat format;
};

// The text of a file's bytes and the form to write it back in. A mark FF FE is UTF-16 LE, FE FF
// UTF-16 BE, EF BB BF UTF-8, and the mark is not part of the text; without a mark, valid UTF-8 is
// UTF-8 and anything else Latin-1, so that every byte stays. Nothing when the bytes cannot be read
// without dropping some: UTF-16 with an odd number of bytes.
std::optional<DecodedText> DecodeText(std::string_view bytes);

// Bytes without a byte-order mark as this platform reads them: well-formed UTF-8 as UTF-8,
// anything else as Latin-1, so that no byte is lost. The bytes are taken as they are: a mark or
// a line end is text like any other.
std::u16string DecodeUtf8OrLatin1(std::string_view bytes);

// The bytes of text in format: with its mark, and with CR LF line ends when the format has them;
// endWithLineEnd adds one line end after the text. Encoding the text that DecodeText gave returns
// its bytes exactly. Nothing when a character has no form in the encoding: Latin-1 above U+00FF,
// or an unpaired surrogate in UTF-8.
std::optional<std::string> EncodeText(std::u16string_view text, const TextFileFormat& format,
                                      bool endWithLineEnd = false);

// Replaces each surrogate that is not half of a pair with U+FFFD, which UTF-8 can encode; whether
// there was any.
bool ReplaceLoneSurrogates(std::u16string& text);

// The encoding's name as messages show it, e.g. "UTF-16 LE".
std::string_view EncodingName(TextEncoding encoding);

} // namespace lintaro
