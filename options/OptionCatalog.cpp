// The option catalog: the table's labels, choices and ranges as data.
#include "OptionCatalog.h"

#include <array>
#include <type_traits>

namespace lintaro {

namespace {

using namespace option_table;
using Kind = COptions::COptElementBase::Kind;

constexpr OptionChoice kChoices[] = {
#define LINTARO_CHOICE(list, value, text) {value, text},
#include "Options.def"
};

// The list of each of kChoices.
constexpr ChoiceList kListOfChoice[] = {
#define LINTARO_CHOICE(list, value, text) ChoiceList::list,
#include "Options.def"
};

struct ChoiceListRow {
    ChoiceList list;
    std::optional<int32_t> outside;
};

constexpr ChoiceListRow kChoiceLists[] = {
#define LINTARO_CHOICE_LIST(list, outside) {ChoiceList::list, outside},
#include "Options.def"
};

// A list's rows stand together in the table.
constexpr std::span<const OptionChoice> ChoicesOf(ChoiceList list) {
    size_t first = 0;
    while (first < std::size(kChoices) && kListOfChoice[first] != list)
        ++first;
    size_t end = first;
    while (end < std::size(kChoices) && kListOfChoice[end] == list)
        ++end;
    return std::span<const OptionChoice>(kChoices).subspan(first, end - first);
}

// The values of a list's choices, and what a value outside them stands for.
constexpr ValueRange RangeOfList(ChoiceList list) {
    ValueRange range{
        std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), {}, {}};
    for (const OptionChoice& choice : ChoicesOf(list)) {
        range.min = std::min(range.min, choice.value);
        range.max = std::max(range.max, choice.value);
    }
    for (const ChoiceListRow& row : kChoiceLists)
        if (row.list == list) range.outside = row.outside;
    return range;
}

// Each list has choices, in one run of rows, whose values are min to max each once, so that a
// value is one of the choices exactly when it is in the list's range; and a value outside stands
// for one of them.
constexpr bool ChoiceListsAreSound() {
    for (const ChoiceListRow& row : kChoiceLists) {
        const std::span<const OptionChoice> choices = ChoicesOf(row.list);
        if (choices.empty()) return false;
        size_t rows = 0;
        for (ChoiceList list : kListOfChoice)
            rows += list == row.list ? 1 : 0;
        if (rows != choices.size()) return false;
        const ValueRange range = RangeOfList(row.list);
        if (int64_t(range.max) - range.min + 1 != int64_t(choices.size())) return false;
        for (int32_t value = range.min; value <= range.max; ++value)
            if (std::ranges::count(choices, value, &OptionChoice::value) != 1) return false;
        if (range.outside && !range.Contains(*range.outside)) return false;
    }
    return true;
}
static_assert(ChoiceListsAreSound(), "a choice list of Options.def is split, empty or has gaps");

constexpr ValueRange RowRange(ValueRange range, ChoiceList) {
    return range;
}
constexpr ValueRange RowRange(FromChoicesRange, ChoiceList list) {
    return RangeOfList(list);
}

// An integer or a flag takes the values of its choice list when it has one, a flag always has
// one of 0 and 1, a text takes any text, and every default is in range.
template <class Range, class Default>
constexpr bool RowIsSound(Kind kind, Range range, ChoiceList choices, Default value) {
    constexpr bool fromChoices = std::is_same_v<Range, FromChoicesRange>;
    if constexpr (std::is_convertible_v<Default, std::string_view>) {
        return kind == Kind::String && !fromChoices && choices == ChoiceList::None;
    } else {
        if (kind == Kind::String || fromChoices != (choices != ChoiceList::None)) return false;
        const ValueRange values = RowRange(range, choices);
        if (kind == Kind::Flag && (values.min != 0 || values.max != 1)) return false;
        return values.Contains(value);
    }
}

#define LINTARO_OPTION(group, member, kind, defaultValue, range, choices, label, storage)          \
    static_assert(RowIsSound(Kind::kind, range, ChoiceList::choices, defaultValue),                \
                  "the row of " #group "." #member " in Options.def does not hold together");
#include "Options.def"

constexpr OptionDescription kOptions[] = {
#define LINTARO_OPTION(group, member, kind, defaultValue, range, choices, label, storage)          \
    {OptionId::group##_##member,                                                                   \
     #group,                                                                                       \
     #member,                                                                                      \
     Kind::kind,                                                                                   \
     RowRange(range, ChoiceList::choices),                                                         \
     ChoiceList::choices,                                                                          \
     label,                                                                                        \
     OptionStorage::storage},
#include "Options.def"
};

} // namespace

std::span<const OptionDescription> OptionDescriptions() {
    return kOptions;
}

const OptionDescription& Describe(OptionId id) {
    return kOptions[static_cast<size_t>(id)];
}

const OptionDescription* FindOption(std::string_view group, std::string_view member) {
    for (const OptionDescription& description : kOptions)
        if (description.group == group && description.member == member) return &description;
    return nullptr;
}

std::span<const OptionChoice> Choices(ChoiceList list) {
    if (list == ChoiceList::None) return {};
    return ChoicesOf(list);
}

} // namespace lintaro
