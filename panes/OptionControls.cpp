// The option forms' controls.
#include "OptionControls.h"

#include <QRegularExpressionValidator>
#include <QWheelEvent>

#include <stdexcept>
#include <string>

namespace lintaro {

const OptionDescription& DescribeOption(std::string_view group, std::string_view member) {
    for (const OptionDescription& option : OptionDescriptions())
        if (option.group == group && option.member == member) return option;
    throw std::out_of_range("no option " + std::string(group) + "." + std::string(member));
}

int32_t EntryValue(const COptions::COptElInfo& entry) {
    if (entry.kind == COptions::COptElementBase::Flag)
        return *static_cast<const bool*>(entry.value) ? 1 : 0;
    return *static_cast<const int32_t*>(entry.value);
}

void StoreEntryValue(const COptions::COptElInfo& entry, int32_t value) {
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
    int index = 0;
    for (size_t i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].value == value) index = static_cast<int>(i);
    setCurrentIndex(index);
}

std::optional<int32_t> ChoiceCombo::SelectedValue() const {
    const int index = currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_choices.size()) return std::nullopt;
    return m_choices[static_cast<size_t>(index)].value;
}

void ChoiceCombo::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void NumberEdit::SetValue(int32_t value) {
    setText(QString::number(value));
}

int32_t NumberEdit::Value() const {
    return ParseLeadingInt(text().toStdString());
}

} // namespace lintaro
