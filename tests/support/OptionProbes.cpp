// Option entries by name, probe values and the readable list of changed options.
#include "OptionProbes.h"

#include "options/OptionCatalog.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace lintaro::test {

namespace {

struct NumberRange {
    std::string_view member;
    std::vector<int32_t> inRange;
    std::vector<int32_t> outOfRange;
};

// Entries that take a number rather than a choice: a spread of what users set, and beyond.
const std::vector<NumberRange>& NumberRanges() {
    static const std::vector<NumberRange> ranges = {
        {"m_nListCommaCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nAlignColumnListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nAlignFromListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nAlignOrderByListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nAlignGroupByListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nAlignWithListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nIntoListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nValuesListCorrection", {-2, -1, 0, 1, 2, 5}, {-60, 60}},
        {"m_nStackedWrappedLength", {0, 1, 10, 50, 120, 1000}, {-1, -50}},
        {"m_nRightMargin", {0, 1, 20, 40, 100, 250}, {-1, -100}},
        {"m_nIdentCaseFromSwitch", {0, 1, 2, 4, 8}, {-1, -6, 60}},
        {"m_nIdentThenFromWhen", {0, 1, 2, 4, 8}, {-1, -6, 60}},
        {"m_nLeftMargin", {-1, 0, 1, 2, 4, 10, 100}, {-2, -100, 1001}},
        {"m_nTabSize", {1, 2, 4, 8}, {0, -1, -4, 100}},
        {"m_nHkShowZEV", {0, 0x0241, 0x0646}, {-1}},
        {"m_nHkFormatClipboard", {0, 0x0241, 0x0646}, {-1}},
    };
    return ranges;
}

const std::vector<int32_t>& Extremes() {
    static const std::vector<int32_t> values = {std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::min() + 1,
                                                -1000000,
                                                1000000,
                                                std::numeric_limits<int32_t>::max() - 1,
                                                std::numeric_limits<int32_t>::max()};
    return values;
}

const OptionDescription* Describe(std::string_view group, std::string_view member) {
    for (const OptionDescription& description : OptionDescriptions())
        if (description.group == group && description.member == member) return &description;
    return nullptr;
}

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

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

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

OptionProbes ProbesFor(const OptionEntry& entry) {
    OptionProbes probes;
    if (entry.info->kind == COptions::COptElementBase::Flag) {
        probes.inRange = {0, 1};
        return probes;
    }
    if (entry.info->kind != COptions::COptElementBase::Integer) return probes;
    probes.extreme = Extremes();
    const size_t dot = entry.name.find('.');
    const std::string_view group = std::string_view(entry.name).substr(0, dot);
    const std::string_view member = std::string_view(entry.name).substr(dot + 1);
    const OptionDescription* description = Describe(group, member);
    if (description && description->choices != ChoiceList::None) {
        int32_t low = std::numeric_limits<int32_t>::max();
        int32_t high = std::numeric_limits<int32_t>::min();
        for (const OptionChoice& choice : Choices(description->choices)) {
            probes.inRange.push_back(choice.value);
            low = std::min(low, choice.value);
            high = std::max(high, choice.value);
        }
        probes.outOfRange = {low - 1, high + 1, high + 5, -7};
        return probes;
    }
    for (const NumberRange& range : NumberRanges()) {
        if (range.member == member) {
            probes.inRange = range.inRange;
            probes.outOfRange = range.outOfRange;
            return probes;
        }
    }
    throw std::logic_error("no probe values for option " + entry.name);
}

const std::vector<std::string>& StringProbes() {
    static const std::vector<std::string> values = {"Str", "", "x y", std::string(300, 'S')};
    return values;
}

void SetNumber(const OptionEntry& entry, int32_t value) {
    if (entry.info->kind == COptions::COptElementBase::Flag)
        *static_cast<bool*>(entry.info->value) = value != 0;
    else if (entry.info->kind == COptions::COptElementBase::Integer)
        *static_cast<int32_t*>(entry.info->value) = value;
    else
        throw std::logic_error("option " + entry.name + " is not a number");
}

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
        for (const OptionEntry& candidate : entries)
            if (candidate.name == name) entry = &candidate;
        if (!entry) throw std::invalid_argument("unknown option " + std::string(name));
        if (entry->info->kind == COptions::COptElementBase::String) {
            std::string_view text = value;
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                text = text.substr(1, text.size() - 2);
            *static_cast<std::string*>(entry->info->value) = std::string(text);
            continue;
        }
        int32_t number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size())
            throw std::invalid_argument("bad value for option " + std::string(name) + ": " +
                                        std::string(value));
        SetNumber(*entry, number);
    }
}

} // namespace lintaro::test
