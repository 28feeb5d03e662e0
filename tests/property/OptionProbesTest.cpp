// The option values the property runs try: every option has some, and those meant to be in range
// are in the range the option table gives.
#include "support/OptionProbes.h"
#include "options/OptionCatalog.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace lintaro::test {
namespace {

TEST(OptionProbes, EveryNumberHasValuesInItsRangeAndBeyondTheEndsItHas) {
    COptions options;
    for (const OptionEntry& entry : AllEntries(options)) {
        SCOPED_TRACE(entry.name);
        const OptionProbes probes = ProbesFor(entry);
        if (entry.info->kind == COptions::COptElementBase::String) {
            EXPECT_TRUE(probes.inRange.empty());
            continue;
        }
        ASSERT_FALSE(probes.inRange.empty());
        const ValueRange& range = Describe(entry.info->id).range;
        for (int32_t value : probes.inRange) {
            EXPECT_TRUE(range.Contains(value)) << value;
        }
        if (range.Bounded() && entry.info->kind == COptions::COptElementBase::Integer) {
            EXPECT_FALSE(probes.outOfRange.empty());
        }
    }
}

// A number option added to the table is tried without a spread of its own.
TEST(OptionProbes, ANumberWithoutASpreadTakesItsValuesFromTheTable) {
    for (const OptionDescription& option : OptionDescriptions()) {
        if (option.kind != COptions::COptElementBase::Integer) continue;
        SCOPED_TRACE(std::string(option.group) + "." + std::string(option.member));
        const OptionProbes probes = ProbesFromTheTable(option.id);
        ASSERT_FALSE(probes.inRange.empty());
        for (int32_t value : probes.inRange)
            EXPECT_TRUE(option.range.Contains(value)) << value;
        for (int32_t value : probes.outOfRange)
            EXPECT_FALSE(option.range.Contains(value)) << value;
        EXPECT_EQ(probes.outOfRange.size(), (option.range.min != INT32_MIN ? 1u : 0u) +
                                                (option.range.max != INT32_MAX ? 1u : 0u));
    }
    const OptionProbes margin = ProbesFromTheTable(OptionId::CGeneral_m_nLeftMargin);
    EXPECT_EQ(margin.inRange, (std::vector<int32_t>{0, 1, 2, 10, 1000}));
    EXPECT_EQ(margin.outOfRange, (std::vector<int32_t>{-2, 1001})); // -1 keeps the indentation
}

} // namespace
} // namespace lintaro::test
