// Option entries by name, the values worth trying for each, and what a set changes from defaults.
#pragma once

#include "options/Options.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro::test {

// One entry of a set, stored or not: "CGroup.m_xName" and its record inside that set.
struct OptionEntry {
    std::string name;
    COptions::COptElInfo* info;
};

// Every entry of options, group by group in registration order, each group's unstored entries
// after its stored ones.
std::vector<OptionEntry> AllEntries(COptions& options);

// Values to try for an entry: those its form offers (or a spread of sensible numbers, or for a
// number without one, small values and the ends of its range in the option table), those just and
// far outside that range, and, for integers, the extremes of the type.
struct OptionProbes {
    std::vector<int32_t> inRange;
    std::vector<int32_t> outOfRange;
    std::vector<int32_t> extreme;
};
OptionProbes ProbesFor(const OptionEntry& entry);
// What a number option without a spread of its own gets: small values and the ends of its range
// in the option table, and the values just beyond those ends.
OptionProbes ProbesFromTheTable(OptionId option);

// The text values tried for a string entry.
const std::vector<std::string>& StringProbes();

// Sets an integer or flag entry (a flag is set when value is not 0).
void SetNumber(const OptionEntry& entry, int32_t value);

// "CGroup.m_x=value" for every entry whose value differs from the defaults, comma-separated, or
// "defaults".
std::string ChangedOptions(const COptions& options);

// Sets options from "CGroup.m_x=value" items separated by commas (the format ChangedOptions
// writes); an unknown name or a bad value throws std::invalid_argument.
void ApplyOptions(COptions& options, std::string_view items);

} // namespace lintaro::test
