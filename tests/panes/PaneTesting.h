// Helpers of the option-form tests: a form's controls found by their labels and changed the way
// a user changes them.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace lintaro::test {

// The control a label of the form names (a label's buddy), or the check box with that text;
// null when the form has none.
QWidget* FormControl(QWidget& form, const QString& label);

// The labels of the form's controls, top to bottom.
QStringList ControlLabels(QWidget& form);

// The title of the group box around the control; empty outside one.
QString GroupTitle(const QWidget& control);

// The items of a drop-down list, in order.
QStringList Items(QWidget& control);

// Changes a control as a user does: a drop-down list gets the item with that text, a check box
// is clicked when it is not already "on" or "off" as value says, and an edit's text is selected
// and typed over, one key at a time ("" deletes it). Throws for a disabled control.
void ChangeControl(QWidget& control, const QString& value);

} // namespace lintaro::test
