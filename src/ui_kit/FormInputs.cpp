/*
 * Takes a snapshot of a form's input values and later compares it with a fresh reading. The values
 * carry no widget names, so they are matched by position, and inputs added or removed since the
 * snapshot count as a change too.
 */
#include "ui_kit/FormInputs.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QVariant valueOf(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text().trimmed();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return plain->toPlainText().trimmed();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        return rich->toPlainText().trimmed();
    }
    // A scroll position is no input, nor a button that only acts (the
    // clear button a line field shows while edited).
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    }
    if (qobject_cast<const QAbstractSlider*>(widget)) {
        return {};
    }
    // For other widgets Qt's user property is the value, such as a spin box's number; a plain
    // container has none and yields an invalid value, which read() leaves out.
    const QMetaProperty user = widget->metaObject()->userProperty();
    return user.isValid() ? user.read(widget) : QVariant();
}

} // namespace

FormInputs::FormInputs(const QWidget* form)
    : form_(form)
{
}

void FormInputs::keepAsSaved()
{
    saved_ = read(form_);
}

bool FormInputs::changed() const
{
    return !saved_ || read(form_) != *saved_;
}

QVariantList FormInputs::read(const QWidget* form)
{
    QVariantList values;
    if (!form) {
        return values;
    }
    // The search goes through all levels, so a spin box's inner line edit is read as well.
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        const QVariant value = valueOf(widget);
        if (value.isValid()) {
            values.append(value);
        }
    }
    return values;
}
