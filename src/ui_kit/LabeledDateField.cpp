/*
 * Shows a calendar day as text in the value box and changes it through the date popover. The box's
 * text is the field's value: dateString() reads it back from there, while storedDate_ only
 * remembers the day the popover opens on. Both move together on a pick or a valid setDateString();
 * emptying the box leaves storedDate_ as it was.
 */
#include "ui_kit/LabeledDateField.h"

#include "platform/Clock.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopValueBox.h"

#include <QPointer>

// One flag decides both the range and clearing. The box starts empty although storedDate_ is
// today, so dateString() gives nothing until a day is set.
LabeledDateField::LabeledDateField(const QString& title, const QString& placeholder, bool allowsFuture,
                                   QWidget* parent)
    : LabeledBoxField(title, QStringLiteral("dateValueBox"), parent)
    , allowsClear_(allowsFuture)
    , storedDate_(Clock::today())
{
    desktopBox()->setPlaceholder(placeholder);
    desktopBox()->onTap = [this] { desktopPick(); };
}

std::optional<QString> LabeledDateField::dateString() const
{
    const QString shown = desktopBox()->text().trimmed();
    if (shown.isEmpty()) {
        return std::nullopt;
    }
    return shown;
}

void LabeledDateField::setDateString(const std::optional<QString>& text)
{
    const QDate parsed = text ? StudentDateFormat::parseDay(*text) : QDate();
    if (!parsed.isValid()) {
        desktopBox()->setText(QString());
        return;
    }
    storedDate_ = parsed;
    desktopBox()->setText(*text);
}

QDate LabeledDateField::minimumDate() const
{
    // Thirty years back where future days are allowed, else twenty: in 2030 that is 2000 or 2010.
    return Clock::today().addYears(allowsClear_ ? -30 : -20);
}

QDate LabeledDateField::maximumDate() const
{
    const QDate today = Clock::today();
    return allowsClear_ ? today.addYears(8) : today;
}

void LabeledDateField::desktopPick()
{
    QPointer<LabeledDateField> self(this);
    DesktopChoice::presentDate(desktopBox(), storedDate_, minimumDate(), maximumDate(), allowsClear_,
                               [self](std::optional<QDate> date) {
                                   if (!self) {
                                       return;
                                   }
                                   if (!date) {
                                       self->desktopBox()->setText(QString());
                                       return;
                                   }
                                   // The day and the text change before onChange runs, so a host
                                   // that calls dateString() there reads the new day.
                                   self->storedDate_ = *date;
                                   self->desktopBox()->setText(StudentDateFormat::day(*date));
                                   if (self->onChange) {
                                       self->onChange(*date);
                                   }
                               });
}
