// The options of a lintaro-format run: the store, settings files, --set and the listings.
#include "Settings.h"

#include "options/IniProfile.h"
#include "options/OptionCatalog.h"
#include "platform/FileBytes.h"
#include "platform/UserStore.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace lintaro {

namespace {

// The store of the formatter program, whose options this tool formats with.
constexpr const char* kStoreApplication = "Lintaro";

// Strict decimal: an optional sign and digits, nothing else, within 32 bits.
std::optional<int32_t> ParseStrictInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string ChoiceListText(std::span<const OptionChoice> choices) {
    std::string text;
    for (const OptionChoice& choice : choices) {
        if (!text.empty()) text += ", ";
        text += std::to_string(choice.value) + " (" + std::string(choice.text) + ")";
    }
    return text;
}

// The numbers a range takes, e.g. "a whole number from 0 to 1000".
std::string RangeText(const ValueRange& range) {
    std::string text =
        "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
    if (range.kept) text = std::to_string(*range.kept) + " or " + text;
    return text;
}

// Stores text as the value of entry when the option takes it: any text for a string; for a
// number or a flag a strict whole number in the option's range, one of its choices where it has a
// list. Returns why not, else an empty text. --set and settings files both go through here, so
// that they take the same values.
std::string StoreValue(COptions::COptElInfo& entry, const std::string& text) {
    if (entry.kind == COptions::COptElementBase::String) {
        *static_cast<std::string*>(entry.value) = text;
        return {};
    }
    const OptionDescription& option = Describe(entry.id);
    const std::span<const OptionChoice> choices = Choices(option.choices);
    const std::optional<int32_t> number = ParseStrictInt(text);
    if (!choices.empty() &&
        (!number || std::ranges::find(choices, *number, &OptionChoice::value) == choices.end()))
        return "the value must be one of " + ChoiceListText(choices);
    if (!number || !option.range.Contains(*number))
        return "the value must be " + RangeText(option.range);
    if (entry.kind == COptions::COptElementBase::Flag)
        *static_cast<bool*>(entry.value) = *number != 0;
    else
        *static_cast<int32_t*>(entry.value) = *number;
    return {};
}

// Why an entry line of a settings file cannot be used, else an empty text; a good one is stored
// into options. An entry that the file holds but that cannot be used keeps its default.
std::string ApplySettingsEntry(const IniProfile::EntryLine& line, COptions& options) {
    constexpr std::string_view kOptionsSection = "Options/";
    const std::string_view key = line.key;
    if (!key.starts_with(kOptionsSection)) {
        // The desktop program keeps other settings beside its options, such as the window's place:
        // they are not this tool's. Only an option that stands outside its section is named.
        for (size_t begin = 0, end; (end = key.find('/', begin)) != std::string_view::npos;
             begin = end + 1)
            if (options.FindGroup(std::string(key.substr(begin, end - begin))))
                return "options belong in the [Options] section; ignored";
        return {};
    }
    const std::string_view name = key.substr(kOptionsSection.size());
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos || name.find('/', slash + 1) != std::string_view::npos)
        return "no such option; --list-options names them all";
    const std::string group(name.substr(0, slash)), member(name.substr(slash + 1));
    COptions::COptElInfo* entry = options.FindEntry(group, member);
    if (!entry) return "no such option; --list-options names them all";

    const std::string problem = StoreValue(*entry, line.value);
    if (problem.empty()) return {};
    // An earlier line may have set the entry; the last line counts, and it holds nothing usable.
    COptions defaults;
    const std::string defaultValue = FormatStoredValue(*defaults.FindEntry(group, member));
    ParseStoredValue(*entry, defaultValue);
    return problem + "; the default " + defaultValue + " is used";
}

} // namespace

std::string StorePath() {
    return UserStoreName(kStoreApplication);
}

bool LoadStore(COptions& options) {
    // A store that is missing or unreadable holds nothing: the defaults stay.
    const std::unique_ptr<Profile> store = ReadUserStore(kStoreApplication);
    MemoryProfile empty;
    // Loading writes the defaults where the store has none yet: never here.
    ReadOnlyProfile readOnly(store ? *store : empty);
    const COptions stored(&readOnly);
    options = stored;
    return store != nullptr;
}

std::string ApplyAssignment(const std::string& assignment, COptions& options) {
    const size_t equals = assignment.find('=');
    const size_t dot = assignment.find('.');
    if (equals == std::string::npos || dot == std::string::npos || dot > equals)
        return "--set " + assignment + ": expected GROUP.ENTRY=VALUE";
    const std::string name = assignment.substr(0, equals);
    const std::string group = assignment.substr(0, dot);
    const std::string member = assignment.substr(dot + 1, equals - dot - 1);

    COptions::COptElInfo* entry = options.FindEntry(group, member);
    if (!entry) return "--set " + name + ": no such option; --list-options names them all";
    if (const std::string problem = StoreValue(*entry, assignment.substr(equals + 1));
        !problem.empty())
        return "--set " + assignment + ": " + problem;
    return {};
}

std::string LoadSettingsFile(const std::string& path, COptions& options,
                             std::vector<std::string>& problems) {
    std::string bytes;
    if (const FileResult readable = ReadFileBytes(path, bytes); !readable.ok) return readable.error;
    const IniProfile settings = IniProfile::FromText(bytes);

    std::vector<std::pair<size_t, std::string>> found; // by line number
    for (const IniProfile::Line& line : settings.malformedLines())
        found.emplace_back(line.number,
                           line.text + (line.text.starts_with('[')
                                            ? ": the section name has no closing \"]\""
                                            : ": not a [SECTION], KEY=VALUE or comment line; "
                                              "ignored"));
    for (const IniProfile::EntryLine& line : settings.entryLines())
        if (const std::string problem = ApplySettingsEntry(line, options); !problem.empty())
            found.emplace_back(line.number, line.text + ": " + problem);
    std::ranges::stable_sort(found, {}, &std::pair<size_t, std::string>::first);
    for (const auto& [number, problem] : found)
        problems.push_back(path + ':' + std::to_string(number) + ": " + problem);
    return {};
}

std::string OptionListing(const COptions& options) {
    std::string out;
    for (const OptionDescription& option : OptionDescriptions()) {
        const std::string value = FormatStoredValue(options.Entry(option.id));
        out += std::string(option.group) + '.' + std::string(option.member) + '=' + value;
        const std::span<const OptionChoice> choices = Choices(option.choices);
        if (const std::optional<int32_t> number = ParseStrictInt(value)) {
            const auto current = std::ranges::find(choices, *number, &OptionChoice::value);
            if (current != choices.end()) out += " (" + std::string(current->text) + ')';
        }
        out += "\n    " + std::string(option.label);
        if (!choices.empty())
            out += ". Choices: " + ChoiceListText(choices);
        else if (option.kind == COptions::COptElementBase::Integer && option.range.Bounded())
            out += ". Takes " + RangeText(option.range);
        out += '\n';
    }
    return out;
}

std::string SettingsFileText(const COptions& options) {
    std::string text = "[Options]\n";
    for (const OptionDescription& option : OptionDescriptions()) {
        // The store's marker tells the desktop program that options were stored; a settings
        // file needs none.
        if (option.id == OptionId::CGeneral_m_sStr) continue;
        text += std::string(option.group) + '\\' + std::string(option.member) + '=' +
                FormatStoredValue(options.Entry(option.id)) + '\n';
    }
    return text;
}

} // namespace lintaro
