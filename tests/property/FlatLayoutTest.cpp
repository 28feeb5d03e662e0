// With the block layout and kept blank lines switched off, the corpus formats byte for byte as it
// did before either existed: a digest of every output, under every option set and in both modes,
// against the digests recorded from that layout (flat-layout.digests, one line per corpus file).
//
// LINTARO_WRITE_DIGESTS=<file> writes the digests of this build to <file> instead.
#include "CorpusCases.h"

#include "engine/SQLParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace lintaro::test {
namespace {

void SwitchBlocksOff(COptions& options) {
    options.plsql.m_bBlockLayout = false;
    options.general.m_bKeepBlankLines = false;
}

// FNV-1a over the UTF-16 code units, each run's digest folded into the file's.
uint64_t Fold(uint64_t digest, std::u16string_view text) {
    for (const char16_t unit : text) {
        digest = (digest ^ (unit & 0xFFu)) * 0x100000001B3u;
        digest = (digest ^ (unit >> 8)) * 0x100000001B3u;
    }
    return (digest ^ 0xFFu) * 0x100000001B3u; // ends each run, so runs cannot slide into others
}

uint64_t FileDigest(const CorpusFile& file) {
    uint64_t digest = 0xCBF29CE484222325u;
    for (const NamedOptions& set : OptionSets()) {
        COptions options;
        set.tweak(options);
        SwitchBlocksOff(options);
        for (const FormatMode mode : {FormatMode::Format, FormatMode::Capitalise})
            digest = Fold(digest, FormatSql(file.text, mode, options).text);
    }
    return digest;
}

std::string Hex(uint64_t value) {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
}

TEST(FlatLayout, CorpusFormatsAsBeforeBlocks) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;

    if (const char* path = std::getenv("LINTARO_WRITE_DIGESTS")) {
        std::ofstream out(path);
        for (const CorpusFile& file : corpus)
            out << file.name << ' ' << Hex(FileDigest(file)) << '\n';
        GTEST_SKIP() << "digests written to " << path;
    }

    std::ifstream in(LINTARO_FLAT_DIGESTS);
    ASSERT_TRUE(in) << "cannot read " << LINTARO_FLAT_DIGESTS;
    std::map<std::string, std::string> recorded;
    std::string name;
    std::string digest;
    while (in >> name >> digest)
        recorded[name] = digest;

    for (const CorpusFile& file : corpus) {
        const auto found = recorded.find(file.name);
        if (found == recorded.end()) {
            ADD_FAILURE() << file.name << " has no recorded digest";
            continue;
        }
        EXPECT_EQ(Hex(FileDigest(file)), found->second)
            << file.name << " formats otherwise than before blocks under some option set";
    }
}

} // namespace
} // namespace lintaro::test
