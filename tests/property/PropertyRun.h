// One checked run of the engine in one mode, and the shrinking of failing cases.
#pragma once

#include "options/Options.h"

#include <optional>
#include <string>
#include <vector>

namespace lintaro::test {

enum class RunMode { Format = 0, Capitalise = 1 };

const char* RunModeName(RunMode mode);

// A fresh parser with options runs over input; the description of the broken property, or
// nothing.
std::optional<std::string> RunAndCheck(RunMode mode, const std::u16string& input,
                                       const COptions& options);

// A failing case cut down: the smallest input and fewest changed options found that still fail
// in the same mode, with the failure they give.
struct ReducedCase {
    std::u16string input;
    std::string options;
    std::string failure;
};

// pieces joined make the failing input; shrinking drops whole pieces first, then characters,
// then resets options to their defaults, as long as the run keeps failing.
ReducedCase Reduce(RunMode mode, std::vector<std::u16string> pieces, COptions options);

// "mode run on «input» with options: failure", for test messages.
std::string Describe(RunMode mode, const ReducedCase& reduced);

} // namespace lintaro::test
