// Text in the system's ANSI code page, which on this platform is UTF-8 in any locale.
#pragma once

#include <string>
#include <string_view>

namespace lintaro {

// Well-formed UTF-8 is read as UTF-8; bytes that are not are read as Latin-1, so that a file or
// clipboard text in an older single-byte encoding loses no byte.
std::u16string AnsiToText(std::string_view bytes);

// The UTF-8 bytes of text. A character that has no UTF-8 form (a surrogate without its partner)
// is written as U+FFFD, and replaced, when given, is set.
std::string TextToAnsi(std::u16string_view text, bool* replaced = nullptr);

} // namespace lintaro
