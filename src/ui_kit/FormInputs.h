#pragma once

#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <optional>

// What the teacher can change in a form, read from its inputs: the text of
// every line and text field (trimmed, so spaces typed around a text are no
// change), every checkable button, every combo and spin box, and every kit
// control that names its value as its user property (a value box's text, a
// segmented control's choice, a chip group's picks). Scroll bars are not
// inputs. An editor whose inputs hold everything it edits keeps them as
// saved once filled and after each save; hasUnsavedChanges() is then
// whether they changed since.
class FormInputs {
public:
    explicit FormInputs(const QWidget* form);

    // What the inputs show now is what is stored.
    void keepAsSaved();
    // Whether an input shows something else than when last kept (true when
    // they were never kept).
    bool changed() const;

    // The inputs' values in the form's widget order.
    static QVariantList read(const QWidget* form);

private:
    QPointer<const QWidget> form_;
    std::optional<QVariantList> saved_;
};
