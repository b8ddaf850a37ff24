/*
 * Shows one text of a list in the value box and changes it through the list popover. Every choice,
 * by text, by position or by pick, ends in selectIndex(), which keeps selectedIndex_ and the box's
 * text in step. Only desktopPick() runs onChange, so a host's own writes stay silent.
 */
#include "ui_kit/LabeledOptionField.h"

#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopValueBox.h"

#include <QPointer>

LabeledOptionField::LabeledOptionField(const QString& title, const QStringList& options,
                                       const std::optional<QString>& selected, QWidget* parent)
    : LabeledBoxField(title, QStringLiteral("optionValueBox"), parent)
    , options_(options)
{
    desktopBox()->onTap = [this] { desktopPick(); };
    applySelection(selected);
}

QString LabeledOptionField::selectedValue() const
{
    const QString shown = desktopBox()->text();
    if (!shown.isEmpty()) {
        return shown;
    }
    return options_.isEmpty() ? QString() : options_.first();
}

void LabeledOptionField::setOptions(const QStringList& options, const std::optional<QString>& selected)
{
    options_ = options;
    applySelection(selected);
}

void LabeledOptionField::applySelection(const std::optional<QString>& selected)
{
    // A text that is not found gives -1, which selectIndex() turns into 0. With options A, B, C,
    // the text "C" selects 2 and "D" selects 0; a repeated text selects its first position.
    selectIndex(selected ? int(options_.indexOf(*selected)) : -1);
}

int LabeledOptionField::selectedIndex() const
{
    return selectedIndex_;
}

void LabeledOptionField::selectIndex(int index)
{
    if (options_.isEmpty()) {
        selectedIndex_ = -1;
        desktopBox()->setText(QString());
        return;
    }
    selectedIndex_ = index >= 0 && index < options_.size() ? index : 0;
    desktopBox()->setText(options_.at(selectedIndex_));
}

void LabeledOptionField::desktopPick()
{
    QPointer<LabeledOptionField> self(this);
    // The position is passed, not the text, so the right row is meant even when two options read
    // the same.
    DesktopChoice::presentListRows(desktopBox(), options_, selectedIndex_, [self](int row) {
        if (!self) {
            return;
        }
        self->selectIndex(row);
        if (self->onChange) {
            self->onChange();
        }
    });
}
