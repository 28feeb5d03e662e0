// What each option means to a user: its label, the choices it offers and the values it takes,
// from the option table (Options.def).
#pragma once

#include "Options.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

namespace lintaro {

struct OptionChoice {
    int32_t value;
    std::string_view text;
};

// The lists of choices that the option forms offer.
enum class ChoiceList {
    None, // a number or a text
#define LINTARO_CHOICE_LIST(list, outside) list,
#include "Options.def"
};

// The values an integer option takes: min to max, and perhaps one value outside them that has a
// meaning of its own.
struct ValueRange {
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
    std::optional<int32_t> kept;    // the value outside that is taken as it is
    std::optional<int32_t> outside; // what any other value outside stands for; else the nearest

    constexpr bool Contains(int32_t value) const {
        return (value >= min && value <= max) || value == kept;
    }
    constexpr int32_t Clamp(int32_t value) const {
        if (Contains(value)) return value;
        return outside ? *outside : std::clamp(value, min, max);
    }
    // Whether some 32-bit value is outside.
    constexpr bool Bounded() const {
        return min != std::numeric_limits<int32_t>::min() ||
               max != std::numeric_limits<int32_t>::max();
    }
    constexpr ValueRange Keeping(int32_t value) const {
        ValueRange range = *this;
        range.kept = value;
        return range;
    }
};

// The words of the table's range and choice-list columns.
namespace option_table {
constexpr ValueRange Between(int32_t min, int32_t max) {
    return {min, max, {}, {}};
}
inline constexpr ValueRange AnyValue{};
struct FromChoicesRange {};
inline constexpr FromChoicesRange FromChoices{};
inline constexpr std::nullopt_t kNearest = std::nullopt;
} // namespace option_table

struct OptionDescription {
    OptionId id;
    std::string_view group;
    std::string_view member;
    COptions::COptElementBase::Kind kind;
    ValueRange range; // of an integer or a flag; a text takes any
    ChoiceList choices;
    std::string_view label; // the form's label, or a plain description for entries without one
    OptionStorage storage;
};

// Every option of every group, stored or not, in table order (group and registration order).
std::span<const OptionDescription> OptionDescriptions();

const OptionDescription& Describe(OptionId id);
// The option group.member; null when there is none.
const OptionDescription* FindOption(std::string_view group, std::string_view member);

// The choices of a list, in the order the forms show them; none for ChoiceList::None.
std::span<const OptionChoice> Choices(ChoiceList list);

} // namespace lintaro
