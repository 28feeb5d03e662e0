// Generated inputs under random option sets: every run ends and keeps its text, in both modes.
#include "PropertyRun.h"
#include "SqlGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lintaro::test {
namespace {

constexpr uint64_t kCasesPerShard = 1000;
constexpr size_t kReportedPerShard = 4;
constexpr size_t kReducedPerShard = 12; // shrinking runs the engine many times per case

// What tells failures apart in the report: the mode, the names of the options the reduced case
// still needs, and the kind of difference. Cases that differ only in letters or values are one.
std::string FailureKind(RunMode mode, const ReducedCase& reduced) {
    std::string kind = RunModeName(mode);
    for (size_t at = 0; at < reduced.options.size();) {
        const size_t end = std::min(reduced.options.find(',', at), reduced.options.size());
        const std::string item = reduced.options.substr(at, end - at);
        kind.append(" ").append(item, 0, item.find('='));
        at = end + 2; // past ", "
    }
    return kind.append(" ").append(reduced.failure, 0, reduced.failure.find('\n'));
}

// Each shard runs its own fixed seeds, so a failure names a case that can be run again.
class GeneratedProperty : public ::testing::TestWithParam<uint64_t> {};

TEST_P(GeneratedProperty, BothModesKeepTextUnderRandomOptions) {
    const uint64_t shard = GetParam();
    std::set<std::string> reported;
    size_t failures = 0;
    size_t reductions = 0;
    for (uint64_t n = 0; n < kCasesPerShard; ++n) {
        const uint64_t seed = shard * kCasesPerShard + n;
        SqlGenerator generator(seed);
        const std::vector<std::u16string> pieces = generator.Input();
        COptions options;
        generator.Scramble(options);
        std::u16string input;
        for (const std::u16string& piece : pieces)
            input += piece;
        for (RunMode mode : {RunMode::Format, RunMode::Capitalise}) {
            if (!RunAndCheck(mode, input, options)) continue;
            ++failures;
            if (reported.size() >= kReportedPerShard || ++reductions > kReducedPerShard) continue;
            const ReducedCase reduced = Reduce(mode, pieces, options);
            if (reported.insert(FailureKind(mode, reduced)).second)
                ADD_FAILURE() << "seed " << seed << ", reduced to " << Describe(mode, reduced);
        }
    }
    EXPECT_EQ(failures, 0u) << "failing runs of " << 2 * kCasesPerShard;
}

INSTANTIATE_TEST_SUITE_P(Shards, GeneratedProperty, ::testing::Range<uint64_t>(0, 8));

} // namespace
} // namespace lintaro::test
