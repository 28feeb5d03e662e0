// Conversions through the Windows API, which knows UTF-8 as a code page.
#include "WindowsText.h"

#include <windows.h>

namespace lintaro {

// Sizes the buffer to the byte count, since no UTF-8 sequence yields more UTF-16 code units than
// it has bytes: a four-byte sequence gives two. The buffer is then cut to the count that
// MultiByteToWideChar returns, so a conversion that fails, returning 0, leaves an empty string.
std::wstring WideOf(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<size_t>(size), L'\0'); // never more code units than bytes
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size)));
    return wide;
}

// A surrogate pair takes two code units and four bytes, well under the six reserved for it. The
// string is cut to the length WideCharToMultiByte reports, which is 0 when the conversion fails.
std::string Utf8Of(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::string bytes(static_cast<size_t>(size) * 3, '\0'); // three bytes a code unit at most
    bytes.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                         bytes.data(),
                                                         static_cast<int>(bytes.size()),
                                                         nullptr, nullptr)));
    return bytes;
}

std::string SystemMessage(unsigned long error) {
    wchar_t* buffer = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call allocate the text itself and store its address
    // through the pointer passed, hence the cast of &buffer; LocalFree releases it below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? std::wstring_view(buffer, length) : std::wstring_view());
    LocalFree(buffer);
    // Trims the trailing line end and spaces first and then one full stop, so "Access is
    // denied.\r\n" becomes "Access is denied"; with no text at all, code 5 gives "error 5".
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (!text.empty() && text.back() == L'.') text.pop_back();
    return text.empty() ? "error " + std::to_string(error) : Utf8Of(text);
}

} // namespace lintaro
