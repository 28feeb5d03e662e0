// Paths to and from the programs' own text, UTF-8, on every system. A narrow string given to
// std::filesystem as it stands is read in the system's code page on Windows, which cannot hold
// every file name; on Linux these are plain copies.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lintaro {

inline std::filesystem::path PathOf(std::string_view text) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

inline std::string TextOf(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// With "/" between the names on every system, as in the headers of a diff.
inline std::string GenericTextOf(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

} // namespace lintaro
