// Benchmark inputs: the corpus of real SQL as text, and conversion between UTF-8 and UTF-16.
#include "BenchInput.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lintaro::bench {
namespace {

// Reads in binary mode, so line ends and every byte reach the decoders unchanged; a stream that
// opens but then fails while reading throws instead of giving a shortened text.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

// High surrogates D800–DBFF open a UTF-16 pair and low surrogates DC00–DFFF close it, so neither
// is a character when it stands alone.
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Calls emit(code point) for each code point of text; a lone surrogate becomes U+FFFD.
template <typename Emit> void ForEachCodePoint(std::u16string_view text, Emit&& emit) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and the extra ++i
            // skips the low unit already used.
            emit(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            // Reached by a low surrogate with no high one before it, and by a high surrogate at
            // the end or followed by anything but a low one.
            emit(char32_t(0xFFFD));
        } else {
            emit(char32_t(c));
        }
    }
}

} // namespace

std::filesystem::path CorpusDir() {
    return LINTARO_BENCH_CORPUS_DIR;
}

std::filesystem::path PlsqlDir() {
    return LINTARO_BENCH_PLSQL_DIR;
}

std::vector<CorpusFile> ReadCorpus(const std::filesystem::path& dir,
                                   const std::vector<std::string>& extensions) {
    std::vector<CorpusFile> files;
    std::error_code error;
    // The iterator reports listing failures through error rather than by throwing; the loop stops
    // at the first one, and the check after the loop turns it into an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Extensions must match exactly, dot and letter case included, so with the default
        // {".sql"} a file named A.SQL is skipped.
        if (!it->is_regular_file() ||
            std::find(extensions.begin(), extensions.end(), it->path().extension().string()) ==
                extensions.end())
            continue;
        const std::string bytes = ReadBytes(it->path());
        CorpusFile file{std::filesystem::relative(it->path(), dir), {}};
        // DecodeUtf8 leaves file.text unspecified when it fails, so the whole file is decoded
        // again as Latin-1, which accepts every byte.
        if (!DecodeUtf8(bytes, file.text)) file.text = DecodeLatin1(bytes);
        files.push_back(std::move(file));
    }
    if (error) throw std::runtime_error("cannot list " + dir.string() + ": " + error.message());
    if (files.empty()) throw std::runtime_error("no SQL file in " + dir.string());
    // Sorting by relative path makes the order, and so the concatenated text, independent of the
    // order in which the file system lists entries.
    std::sort(files.begin(), files.end(),
              [](const CorpusFile& a, const CorpusFile& b) { return a.path < b.path; });
    return files;
}

std::u16string Concatenate(const std::vector<CorpusFile>& files) {
    std::u16string text;
    for (const CorpusFile& file : files) {
        text += file.text;
        // A line feed is added only where the text does not already end with one. An empty file
        // adds nothing, because the text is then either empty or already ends in a line feed.
        if (!text.empty() && text.back() != u'\n') text += u'\n';
    }
    return text;
}

bool DecodeUtf8(std::string_view bytes, std::u16string& out) {
    out.clear();
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length;
        char32_t value;
        if (lead < 0x80) {
            out += char16_t(lead);
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the input is rejected before any byte beyond the end
        // is read.
        if (i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // For E2 82 AC the value starts at 0x02, becomes 0x82, then 0x20AC, the euro sign.
            value = (value << 6) | (next & 0x3F);
        }
        // Two-byte overlong forms are already excluded by the C2 lower bound on the lead. This
        // test catches longer ones, such as E0 80 80 for U+0000.
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        // For U+1F600 the offset is 0xF600, which yields D800 + 0x3D = D83D and DC00 + 0x200 =
        // DE00.
        if (value >= 0x10000) {
            value -= 0x10000;
            out += char16_t(0xD800 + (value >> 10));
            out += char16_t(0xDC00 + (value & 0x3FF));
        } else {
            out += char16_t(value);
        }
        i += length;
    }
    return true;
}

std::u16string DecodeLatin1(std::string_view bytes) {
    std::u16string text(bytes.size(), u'\0');
    std::transform(bytes.begin(), bytes.end(), text.begin(),
                   [](char c) { return char16_t(static_cast<unsigned char>(c)); });
    return text;
}

std::string EncodeUtf8(std::u16string_view text) {
    std::string bytes;
    // Utf8Size walks the same code points through ForEachCodePoint, so the reservation is exact, a
    // lone surrogate counting as the three bytes of U+FFFD in both.
    bytes.reserve(Utf8Size(text));
    ForEachCodePoint(text, [&bytes](char32_t c) {
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | (c >> 6));
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | (c >> 12));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | (c >> 18));
            bytes += char(0x80 | ((c >> 12) & 0x3F));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    });
    return bytes;
}

size_t Utf8Size(std::u16string_view text) {
    size_t size = 0;
    ForEachCodePoint(text, [&size](char32_t c) {
        size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    });
    return size;
}

} // namespace lintaro::bench
