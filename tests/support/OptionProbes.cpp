// Option entries by name, probe values and the readable list of changed options.
#include "OptionProbes.h"

#include "options/OptionCatalog.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>
#include <stdexcept>

namespace lintaro::test {

namespace {

// The value just below an option's range (past a value outside it that has a meaning of its own)
// and the one just above it.
int32_t JustBelow(OptionId option) {
    // If the range's kept value sits right below min, min - 1 would hit that value, so the probe
    // steps one further: with min 0 and kept -1 it gives -2, and with any other kept value it
    // gives -1.
    const ValueRange& range = Describe(option).range;
    return range.kept == range.min - 1 ? range.min - 2 : range.min - 1;
}

// ProbesFromTheTable calls this only when max is below the int32_t maximum, since max + 1 would
// otherwise overflow.
int32_t JustAbove(OptionId option) {
    return Describe(option).range.max + 1;
}

// An option that takes a free number, with the values a user might set and values beyond them.
struct NumberRange {
    OptionId option;
    std::vector<int32_t> inRange;
    std::vector<int32_t> outOfRange;
};

// Entries that take a number rather than a choice: a spread of what users set, and beyond; where
// that is the ends of the option's range, the option table gives them.
const std::vector<NumberRange>& NumberRanges() {
    using enum OptionId;
    // Built on first use; rows that call JustBelow or JustAbove read the option table at that
    // moment.
    static const std::vector<NumberRange> ranges = {
        {CCommas_m_nListCommaCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CSelect_m_nAlignColumnListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CSelect_m_nAlignFromListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CSelect_m_nAlignOrderByListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CSelect_m_nAlignGroupByListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CSelect_m_nAlignWithListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CInsert_m_nIntoListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CInsert_m_nValuesListCorrection, {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {CCommas_m_nStackedWrappedLength, {0, 1, 10, 50, 120, 1000}, {-1, -50}},
        {CCommas_m_nRightMargin, {0, 1, 20, 40, 100, 250}, {-1, -100}},
        {CCase_m_nIdentCaseFromSwitch, {0, 1, 2, 4, 8}, {-1, -6, 60}},
        {CCase_m_nIdentThenFromWhen, {0, 1, 2, 4, 8}, {-1, -6, 60}},
        {CGeneral_m_nLeftMargin,
         {-1, 0, 1, 2, 4, 10, 100},
         {JustBelow(CGeneral_m_nLeftMargin), -100, JustAbove(CGeneral_m_nLeftMargin)}},
        {CGeneral_m_nTabSize, {1, 2, 4, 8}, {0, JustBelow(CGeneral_m_nTabSize), -4, 100}},
        {CGeneral_m_nHkShowZEV, {0, 0x0241, 0x0646}, {-1}},
        {CGeneral_m_nHkFormatClipboard, {0, 0x0241, 0x0646}, {-1}},
    };
    return ranges;
}

// The two ends of int32_t, one step inside each, and plus and minus one million; ProbesFor gives
// these to every Integer entry as its extreme probes.
const std::vector<int32_t>& Extremes() {
    static const std::vector<int32_t> values = {std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::min() + 1,
                                                -1000000,
                                                1000000,
                                                std::numeric_limits<int32_t>::max() - 1,
                                                std::numeric_limits<int32_t>::max()};
    return values;
}

// Renders a value the way ApplyOptions reads it back: a number in decimal, a flag as 1 or 0, and
// any other kind as a string in double quotes.
std::string ValueText(const COptions::COptElInfo& info) {
    switch (info.kind) {
    case COptions::COptElementBase::Integer:
        return std::to_string(*static_cast<const int32_t*>(info.value));
    case COptions::COptElementBase::Flag:
        return *static_cast<const bool*>(info.value) ? "1" : "0";
    default:
        return "\"" + *static_cast<const std::string*>(info.value) + "\"";
    }
}

// Strips spaces only; tabs and other white space stay.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

// Lists every entry of every group, stored entries before unstored ones, named group.member and
// pointing into options, so the list is valid only while that object lives. ChangedOptions pairs
// two such lists by position.
std::vector<OptionEntry> AllEntries(COptions& options) {
    std::vector<OptionEntry> entries;
    for (COptions::COptElementBase* group : options.groups) {
        for (COptions::COptElInfo& info : group->entries)
            entries.push_back({group->groupName + "." + info.memberName, &info});
        for (COptions::COptElInfo& info : group->unstoredEntries)
            entries.push_back({group->groupName + "." + info.memberName, &info});
    }
    return entries;
}

// A flag gets 0 and 1 and a string gets nothing; an integer gets the extremes plus, by the first
// rule that applies, its choice values, its NumberRanges row or probes from its range.
OptionProbes ProbesFor(const OptionEntry& entry) {
    OptionProbes probes;
    if (entry.info->kind == COptions::COptElementBase::Flag) {
        probes.inRange = {0, 1};
        return probes;
    }
    if (entry.info->kind != COptions::COptElementBase::Integer) return probes;
    probes.extreme = Extremes();
    const OptionDescription& option = Describe(entry.info->id);
    if (const std::span<const OptionChoice> choices = Choices(option.choices); !choices.empty()) {
        for (const OptionChoice& choice : choices)
            probes.inRange.push_back(choice.value);
        const ValueRange& range = option.range;
        // Outside probes for a choice list: just past each end, further past the top, and -7. For
        // a range of 0 to 3 these are -1, 4, 8 and -7.
        probes.outOfRange = {range.min - 1, range.max + 1, range.max + 5, -7};
        return probes;
    }
    const auto listed = std::ranges::find(NumberRanges(), option.id, &NumberRange::option);
    if (listed == NumberRanges().end()) {
        OptionProbes fromTable = ProbesFromTheTable(option.id);
        probes.inRange = std::move(fromTable.inRange);
        probes.outOfRange = std::move(fromTable.outOfRange);
        return probes;
    }
    probes.inRange = listed->inRange;
    probes.outOfRange = listed->outOfRange;
    return probes;
}

// Keeps each of 0, 1, 2, 10, min and max that the range contains, once each. For a range of 1 to 8
// that gives 1, 2 and 8, and the outside probes are then 0, or -1 when kept is 0, and 9.
OptionProbes ProbesFromTheTable(OptionId option) {
    const ValueRange& range = Describe(option).range;
    OptionProbes probes;
    for (int32_t value : {0, 1, 2, 10, range.min, range.max})
        if (range.Contains(value) &&
            std::ranges::find(probes.inRange, value) == probes.inRange.end())
            probes.inRange.push_back(value);
    // A range that reaches an end of int32_t has nothing beyond that end, and min - 1 or max + 1
    // would overflow.
    if (range.min != std::numeric_limits<int32_t>::min())
        probes.outOfRange.push_back(JustBelow(option));
    if (range.max != std::numeric_limits<int32_t>::max())
        probes.outOfRange.push_back(JustAbove(option));
    return probes;
}

// String values: a short word, an empty string, one with a space, and 300 characters.
const std::vector<std::string>& StringProbes() {
    static const std::vector<std::string> values = {"Str", "", "x y", std::string(300, 'S')};
    return values;
}

// Any nonzero value sets a flag, so 5 stores true; a string entry throws logic_error.
void SetNumber(const OptionEntry& entry, int32_t value) {
    if (entry.info->kind == COptions::COptElementBase::Flag)
        *static_cast<bool*>(entry.info->value) = value != 0;
    else if (entry.info->kind == COptions::COptElementBase::Integer)
        *static_cast<int32_t*>(entry.info->value) = value;
    else
        throw std::logic_error("option " + entry.name + " is not a number");
}

// Copies options because AllEntries takes a non-const object, builds a default COptions beside it
// and compares the two lists position by position through ValueText. The result is a
// comma-separated name=value list that ApplyOptions can read back, or "defaults" when nothing
// differs.
std::string ChangedOptions(const COptions& options) {
    COptions current(options);
    COptions defaults;
    const std::vector<OptionEntry> now = AllEntries(current);
    const std::vector<OptionEntry> then = AllEntries(defaults);
    std::string text;
    for (size_t i = 0; i < now.size(); ++i) {
        const std::string value = ValueText(*now[i].info);
        if (value == ValueText(*then[i].info)) continue;
        if (!text.empty()) text += ", ";
        text += now[i].name + "=" + value;
    }
    return text.empty() ? "defaults" : text;
}

// Parses comma-separated name=value items and sets each named entry, throwing invalid_argument on
// an item with no '=', an unknown name or a bad number. A trailing comma is accepted because only
// spaces remain after it, but an empty item between two commas throws.
void ApplyOptions(COptions& options, std::string_view items) {
    const std::vector<OptionEntry> entries = AllEntries(options);
    while (!Trim(items).empty()) {
        const size_t comma = items.find(',');
        const std::string_view item = Trim(items.substr(0, comma));
        items = comma == std::string_view::npos ? std::string_view() : items.substr(comma + 1);
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            throw std::invalid_argument("option item without '=': " + std::string(item));
        const std::string_view name = Trim(item.substr(0, equals));
        const std::string_view value = Trim(item.substr(equals + 1));
        const OptionEntry* entry = nullptr;
        // The search does not stop at the first match, so if two entries share a name, the last
        // one is set.
        for (const OptionEntry& candidate : entries)
            if (candidate.name == name) entry = &candidate;
        if (!entry) throw std::invalid_argument("unknown option " + std::string(name));
        if (entry->info->kind == COptions::COptElementBase::String) {
            std::string_view text = value;
            // Surrounding double quotes, as ValueText writes them, are removed; a value without
            // quotes at both ends is stored as written.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                text = text.substr(1, text.size() - 2);
            *static_cast<std::string*>(entry->info->value) = std::string(text);
            continue;
        }
        int32_t number = 0;
        // from_chars must consume the whole value, so "12x", an empty value and "+5" are all
        // rejected, the last because from_chars reads no leading plus sign.
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size())
            throw std::invalid_argument("bad value for option " + std::string(name) + ": " +
                                        std::string(value));
        // Flags take numbers too, so 0 clears a flag and any other number sets it.
        SetNumber(*entry, number);
    }
}

} // namespace lintaro::test
