// Text conversions for tests: files and fuzz bytes to UTF-16, UTF-16 to readable messages.
#pragma once

#include <string>
#include <string_view>

namespace lintaro::test {

// The bytes as UTF-8 when they are valid UTF-8, else as Latin-1, as the formatter reads a file
// without a byte-order mark.
std::u16string DecodeUtf8OrLatin1(std::string_view bytes);

// Every byte sequence read leniently: well-formed UTF-8 sequences (encoded surrogates included,
// so lone surrogates can be reached) decode to their code point, any other byte stands for the
// Latin-1 character of its value.
std::u16string DecodeLenient(std::string_view bytes);

// UTF-8 for display; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// The text in «» with control characters and lone surrogates escaped, e.g. «a\nb».
std::string Quote(std::u16string_view text);

} // namespace lintaro::test
