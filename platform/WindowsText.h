// Between the programs' UTF-8 text and the UTF-16 of the Windows API, and the system's messages.
#pragma once

#include <string>
#include <string_view>

namespace lintaro {

// Bytes that are not UTF-8 become U+FFFD, as the system converts them.
std::wstring WideOf(std::string_view text);
// A surrogate without its partner becomes U+FFFD.
std::string Utf8Of(std::wstring_view text);

// The system's text for an error code of the Windows API, e.g. "Access is denied", without the
// full stop and line end it comes with; "error N" when the system has none.
std::string SystemMessage(unsigned long error);

} // namespace lintaro
