// With a layout addition switched off, the corpus formats byte for byte as it did before that
// addition existed: a digest of every output, under every option set and in both modes, against
// the digests recorded from the program of the time (one "<corpus file> <digest>" line per file).
//
// LINTARO_WRITE_DIGESTS=<folder> writes the digests of this build there instead, one file per row.
#include "CorpusCases.h"

#include "engine/SQLParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace lintaro::test {
namespace {

struct PinnedOutput {
    const char* name;
    const char* digests; // file name in the digests folder
    void (*switchOff)(COptions&);
};

const PinnedOutput kPinnedOutputs[] = {
    // Before the block layout and kept blank lines, and so before the current syntax too.
    {"FlatLayout", "flat-layout.digests",
     [](COptions& o) {
         o.plsql.m_bBlockLayout = false;
         o.general.m_bKeepBlankLines = false;
         o.general.m_bModernSyntax = false;
     }},
    // Before the current Oracle syntax.
    {"ClassicSyntax", "classic-syntax.digests",
     [](COptions& o) { o.general.m_bModernSyntax = false; }},
};

void PrintTo(const PinnedOutput& row, std::ostream* out) {
    *out << row.name;
}

// FNV-1a over the UTF-16 code units of each output, one output folded in after another.
uint64_t FoldDigest(uint64_t digest, std::u16string_view text) {
    for (const char16_t unit : text) {
        digest = (digest ^ (unit & 0xFFu)) * 0x100000001B3u;
        digest = (digest ^ (unit >> 8)) * 0x100000001B3u;
    }
    return (digest ^ 0xFFu) * 0x100000001B3u; // ends each run, so runs cannot slide into others
}

std::string FileDigest(const CorpusFile& file, const PinnedOutput& row) {
    uint64_t digest = 0xCBF29CE484222325u;
    for (const NamedOptions& set : OptionSets()) {
        COptions options;
        set.tweak(options);
        row.switchOff(options);
        for (const FormatMode mode : {FormatMode::Format, FormatMode::Capitalise})
            digest = FoldDigest(digest, FormatSql(file.text, mode, options).text);
    }
    std::ostringstream hex;
    hex << std::hex << digest;
    return hex.str();
}

std::map<std::string, std::string> ReadDigests(const std::filesystem::path& path) {
    std::map<std::string, std::string> recorded;
    std::ifstream in(path);
    std::string name;
    std::string digest;
    while (in >> name >> digest)
        recorded[name] = digest;
    return recorded;
}

class PinnedOutputs : public ::testing::TestWithParam<PinnedOutput> {};

TEST_P(PinnedOutputs, CorpusFormatsAsBeforeTheAddition) {
    const PinnedOutput& row = GetParam();
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;

    if (const char* folder = std::getenv("LINTARO_WRITE_DIGESTS")) {
        const std::filesystem::path path = std::filesystem::path(folder) / row.digests;
        std::ofstream out(path);
        for (const CorpusFile& file : corpus)
            out << file.name << ' ' << FileDigest(file, row) << '\n';
        GTEST_SKIP() << "digests written to " << path;
    }

    const std::filesystem::path path = std::filesystem::path(LINTARO_DIGESTS_DIR) / row.digests;
    const std::map<std::string, std::string> recorded = ReadDigests(path);
    ASSERT_FALSE(recorded.empty()) << "cannot read " << path;
    for (const CorpusFile& file : corpus) {
        const auto found = recorded.find(file.name);
        if (found == recorded.end()) {
            ADD_FAILURE() << file.name << " has no recorded digest";
            continue;
        }
        EXPECT_EQ(FileDigest(file, row), found->second)
            << file.name << " formats otherwise than before under some option set";
    }
}

INSTANTIATE_TEST_SUITE_P(Additions, PinnedOutputs, ::testing::ValuesIn(kPinnedOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace lintaro::test
