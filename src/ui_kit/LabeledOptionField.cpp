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
    if (selected && options_.contains(*selected)) {
        desktopBox()->setText(*selected);
    } else {
        desktopBox()->setText(options_.isEmpty() ? QString() : options_.first());
    }
}

void LabeledOptionField::desktopPick()
{
    QPointer<LabeledOptionField> self(this);
    DesktopChoice::presentList(desktopBox(), options_, selectedValue(), [self](const QString& picked) {
        if (!self) {
            return;
        }
        self->desktopBox()->setText(picked);
        if (self->onChange) {
            self->onChange();
        }
    });
}
