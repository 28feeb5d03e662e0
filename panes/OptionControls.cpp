// The option forms' controls.
#include "OptionControls.h"

#include <QValidator>
#include <QWheelEvent>

namespace lintaro {

int32_t EntryValue(const COptions::COptElInfo& entry) {
    // Flags come out as 1 or 0 and integers as they are stored, so choices, check boxes and
    // numbers all deal in int32_t.
    if (entry.kind == COptions::COptElementBase::Flag)
        return *static_cast<const bool*>(entry.value) ? 1 : 0;
    return *static_cast<const int32_t*>(entry.value);
}

void StoreEntryValue(const COptions::COptElInfo& entry, int32_t value) {
    // A flag becomes true for any non-zero value: storing 2 reads back as 1.
    if (entry.kind == COptions::COptElementBase::Flag)
        *static_cast<bool*>(entry.value) = value != 0;
    else
        *static_cast<int32_t*>(entry.value) = value;
}

ChoiceCombo::ChoiceCombo(ChoiceList list, QWidget* parent)
    : QComboBox(parent), m_choices(Choices(list)) {
    setFocusPolicy(Qt::StrongFocus);
    for (const OptionChoice& choice : m_choices)
        addItem(QString::fromUtf8(choice.text.data(), static_cast<qsizetype>(choice.text.size())));
}

void ChoiceCombo::SelectValue(int32_t value) {
    // Selects the last item whose value matches. With no match the first item shows. AddChoice
    // calls this before connecting, so that selection stores nothing.
    int index = 0;
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].value == value) index = static_cast<int>(i);
    setCurrentIndex(index);
}

std::optional<int32_t> ChoiceCombo::SelectedValue() const {
    const int index = currentIndex();
    // An empty combo reports -1. That index, and any index past the list, give nothing.
    if (index < 0 || static_cast<size_t>(index) >= m_choices.size()) return std::nullopt;
    return m_choices[static_cast<size_t>(index)].value;
}

void ChoiceCombo::wheelEvent(QWheelEvent* event) {
    // A wheel over an unfocused combo goes on to the page, so scrolling past it changes no option.
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

namespace {

// Digits only, and no more of them than the range takes: a keystroke that would make a number
// above the range's top is refused.
class DigitsInRange : public QValidator {
public:
    DigitsInRange(int32_t max, QObject* parent) : QValidator(parent), m_max(max) {}

    // Checks digit by digit. With max 120, "12" passes but "121" fails at its third digit, before
    // the 64-bit sum could overflow. Empty text is Acceptable.
    State validate(QString& text, int&) const override {
        int64_t value = 0;
        for (QChar c : text) {
            if (c < u'0' || c > u'9') return Invalid;
            value = value * 10 + (c.unicode() - u'0');
            if (value > m_max) return Invalid;
        }
        return Acceptable;
    }

private:
    int32_t m_max;
};

} // namespace

NumberEdit::NumberEdit(const ValueRange& range, QWidget* parent)
    : QLineEdit(parent), m_range(range) {
    setValidator(new DigitsInRange(range.max, this));
}

void NumberEdit::SetValue(int32_t value) {
    setText(QString::number(value));
}

int32_t NumberEdit::Value() const {
    // The validator lets through empty text, which parses as 0, and numbers below the range's
    // bottom. Both go through the range's Clamp.
    return m_range.Clamp(ParseLeadingInt(text().toStdString()));
}

} // namespace lintaro
