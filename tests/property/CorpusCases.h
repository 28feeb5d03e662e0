// The shared corpus and the option sets that property runs go through.
#pragma once

#include "options/Options.h"

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::test {

struct CorpusFile {
    std::string name; // relative to the corpus folder
    std::u16string text;
};

// Every file under the corpus folder, read as UTF-8 where it is valid and Latin-1 elsewhere, in
// name order; empty when the folder is missing.
const std::vector<CorpusFile>& Corpus();

struct NamedOptions {
    const char* name;
    std::function<void(COptions&)> tweak;
};

void PrintTo(const NamedOptions& set, std::ostream* out);

// The option sets, each named for what it changes from the defaults ("Defaults" changes nothing,
// "MostDifferent" moves every option as far from its default as it goes).
const std::vector<NamedOptions>& OptionSets();

// The set of that name; throws std::invalid_argument for an unknown name.
const NamedOptions& OptionSet(std::string_view name);

// Digests that pin the corpus's outputs: FNV-1a over the UTF-16 code units of each output, one
// output folded into a file's digest after another.
constexpr uint64_t kDigestStart = 0xCBF29CE484222325u;
uint64_t FoldDigest(uint64_t digest, std::u16string_view text);
std::string DigestHex(uint64_t value);

// The recorded digests of a file of "<corpus file> <digest>" lines; empty when it cannot be read.
std::map<std::string, std::string> ReadDigests(const std::string& path);

} // namespace lintaro::test
