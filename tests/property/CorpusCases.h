// The shared corpus and the option sets that property runs go through.
#pragma once

#include "options/Options.h"

#include <functional>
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

} // namespace lintaro::test
