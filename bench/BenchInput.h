// Benchmark inputs: the corpus of real SQL as text, and conversion between UTF-8 and UTF-16.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::bench {

struct CorpusFile {
    std::filesystem::path path; // relative to the corpus folder
    std::u16string text;
};

// The corpus folder the build was configured with, and its PL/SQL code base.
std::filesystem::path CorpusDir();
std::filesystem::path PlsqlDir();

// The files below dir with one of the extensions in path order, read as UTF-8, or as Latin-1
// when a file is not valid UTF-8. Throws std::runtime_error when dir holds no such file or a file
// cannot be read.
std::vector<CorpusFile> ReadCorpus(const std::filesystem::path& dir,
                                   const std::vector<std::string>& extensions = {".sql"});

// The files one after the other, each ending with a line feed.
std::u16string Concatenate(const std::vector<CorpusFile>& files);

// False, leaving out unspecified, when bytes is not valid UTF-8 (overlong forms, surrogates and
// values past U+10FFFF included).
bool DecodeUtf8(std::string_view bytes, std::u16string& out);
std::u16string DecodeLatin1(std::string_view bytes);
std::string EncodeUtf8(std::u16string_view text);
// What EncodeUtf8(text).size() would be, without building it.
size_t Utf8Size(std::u16string_view text);

} // namespace lintaro::bench
