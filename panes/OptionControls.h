// The controls of the option forms: a drop-down list of one of the catalog's choice lists, an
// edit for whole numbers in an option's range, and an option entry read and written as a number.
#pragma once

#include "options/OptionCatalog.h"
#include "options/Options.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <span>

namespace lintaro {

// A flag reads as 0 or 1, and stores true for any value but 0.
int32_t EntryValue(const COptions::COptElInfo& entry);
void StoreEntryValue(const COptions::COptElInfo& entry, int32_t value);

// An unsorted drop-down list with the items of a choice list, in the catalog's order.
class ChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ChoiceCombo(ChoiceList list, QWidget* parent = nullptr);

    // Selects the item that stands for the value, or the first item for a value the list lacks.
    void SelectValue(int32_t value);
    // The value the selected item stands for; none without a selection.
    std::optional<int32_t> SelectedValue() const;

protected:
    // The wheel scrolls the page, not the choice, unless the list has the focus.
    void wheelEvent(QWheelEvent* event) override;

private:
    std::span<const OptionChoice> m_choices;
};

// An edit that takes digits only, as long as they make a number in range; its value is the
// number its digits make, 0 when it is empty, brought into range.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(const ValueRange& range, QWidget* parent = nullptr);

    void SetValue(int32_t value);
    int32_t Value() const;

private:
    ValueRange m_range;
};

} // namespace lintaro
