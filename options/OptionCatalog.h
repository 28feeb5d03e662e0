// What each option means to a user: its label and the choices it offers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lintaro {

struct OptionChoice {
    int32_t value;
    std::string_view text;
};

// The lists of choices that the option forms offer, in the order they show them.
enum class ChoiceList {
    None,               // a number or a text
    Flag,               // a check box: 0 or 1
    Alignment,          // "Left", "Right"
    ListStyle,          // "Stacked", "Wrapped"
    CommaPlacement,     // "After Comma", ...
    WrappedCommaSpacing,
    ParenthesisSpacing,
    LetterCase,
};

struct OptionDescription {
    std::string_view group;
    std::string_view member;
    std::string_view label; // the form's label, or a plain description for entries without one
    ChoiceList choices;
};

// Every option of every group, stored or not, in group and registration order.
std::span<const OptionDescription> OptionDescriptions();

// The choices of a list, in the order the forms show them.
std::span<const OptionChoice> Choices(ChoiceList list);

} // namespace lintaro
