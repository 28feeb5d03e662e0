// Helpers of the option-form tests.
#include "PaneTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <stdexcept>

namespace lintaro::test {

namespace {

// A control's label: the check box's own text, or the text of the label that names it.
QString LabelOf(QWidget& form, QWidget* control) {
    // A check box carries its own text. Any other control is named by the first label, in
    // findChildren order, whose buddy is that control.
    if (auto* box = qobject_cast<QCheckBox*>(control)) return box->text();
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == control) return label->text();
    // A null string when nothing names the control, so ControlLabels still lists one entry for
    // each control.
    return QString();
}

// The control's top edge in the form's coordinates, so controls inside nested layouts and group
// boxes compare on one vertical axis.
int Top(QWidget& form, QWidget* control) {
    return control->mapTo(&form, QPoint(0, 0)).y();
}

} // namespace

// Labels are searched before check boxes, and a label with matching text but no buddy is skipped.
// Matching is exact and case-sensitive.
QWidget* FormControl(QWidget& form, const QString& label) {
    for (QLabel* named : form.findChildren<QLabel*>())
        if (named->text() == label && named->buddy()) return named->buddy();
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        if (box->text() == label) return box;
    return nullptr;
}

QStringList ControlLabels(QWidget& form) {
    QList<QWidget*> controls;
    // An editable combo box owns a line edit as its child. The parent check drops that edit, so
    // each drop-down is listed once.
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(widget) || qobject_cast<QCheckBox*>(widget) ||
            qobject_cast<QLineEdit*>(widget))
            if (!qobject_cast<QComboBox*>(widget->parentWidget())) controls.append(widget);
    // stable_sort keeps findChildren order for controls with the same top, such as two side by
    // side at y 40.
    std::stable_sort(controls.begin(), controls.end(),
                     [&form](QWidget* a, QWidget* b) { return Top(form, a) < Top(form, b); });
    QStringList labels;
    for (QWidget* control : controls)
        labels.append(LabelOf(form, control));
    return labels;
}

QString GroupTitle(const QWidget& control) {
    for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* box = qobject_cast<const QGroupBox*>(parent)) return box->title();
    return QString();
}

QStringList Items(QWidget& control) {
    QStringList items;
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        for (int index = 0; index < combo->count(); ++index)
            items.append(combo->itemText(index));
    return items;
}

void ChangeControl(QWidget& control, const QString& value) {
    // This check runs before the type dispatch, so a disabled control of any type throws
    // logic_error.
    if (!control.isEnabled()) throw std::logic_error("a user cannot change a disabled control");
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        // findText matches the whole text exactly. A miss gives -1, which throws before the
        // selection changes.
        const int index = combo->findText(value);
        if (index < 0) throw std::invalid_argument("no item " + value.toStdString());
        combo->setCurrentIndex(index);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        // Only "on" means checked, and any other value means unchecked. With "on" on an unchecked
        // box, false != true, so it is clicked once and emits the signals a user's click does.
        if (box->isChecked() != (value == QLatin1String("on"))) box->click();
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        // Selecting everything first makes the typed keys, or the one Backspace, replace the old
        // text instead of adding to it.
        edit->selectAll();
        if (value.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, value);
    } else {
        throw std::invalid_argument("not an option control");
    }
}

} // namespace lintaro::test
