// With the block layout, kept blank lines and the current Oracle syntax switched off, the corpus formats byte for byte as it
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
#include <string>

namespace lintaro::test {
namespace {

void SwitchBlocksOff(COptions& options) {
    options.plsql.m_bBlockLayout = false;
    options.general.m_bKeepBlankLines = false;
    options.general.m_bModernSyntax = false;
}

uint64_t FileDigest(const CorpusFile& file) {
    uint64_t digest = kDigestStart;
    for (const NamedOptions& set : OptionSets()) {
        COptions options;
        set.tweak(options);
        SwitchBlocksOff(options);
        for (const FormatMode mode : {FormatMode::Format, FormatMode::Capitalise})
            digest = FoldDigest(digest, FormatSql(file.text, mode, options).text);
    }
    return digest;
}

TEST(FlatLayout, CorpusFormatsAsBeforeBlocks) {
    const std::vector<CorpusFile>& corpus = Corpus();
    ASSERT_FALSE(corpus.empty()) << "no files under " << LINTARO_CORPUS_DIR;

    if (const char* path = std::getenv("LINTARO_WRITE_DIGESTS")) {
        std::ofstream out(path);
        for (const CorpusFile& file : corpus)
            out << file.name << ' ' << DigestHex(FileDigest(file)) << '\n';
        GTEST_SKIP() << "digests written to " << path;
    }

    const std::map<std::string, std::string> recorded = ReadDigests(LINTARO_FLAT_DIGESTS);
    ASSERT_FALSE(recorded.empty()) << "cannot read " << LINTARO_FLAT_DIGESTS;

    for (const CorpusFile& file : corpus) {
        const auto found = recorded.find(file.name);
        if (found == recorded.end()) {
            ADD_FAILURE() << file.name << " has no recorded digest";
            continue;
        }
        EXPECT_EQ(DigestHex(FileDigest(file)), found->second)
            << file.name << " formats otherwise than before blocks under some option set";
    }
}

} // namespace
} // namespace lintaro::test
