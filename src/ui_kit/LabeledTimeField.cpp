/*
 * Shows a time of day as text in the value box and changes it through the time popover.
 * selectedTime_ is where the popover opens; it starts at 8:00 and moves with each pick or parsed
 * text.
 */
#include "ui_kit/LabeledTimeField.h"

#include "storage/ClockTime.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopValueBox.h"

#include <QPointer>

LabeledTimeField::LabeledTimeField(const QString& title, QWidget* parent)
    : LabeledBoxField(title, QStringLiteral("timeValueBox"), parent)
{
    desktopBox()->onTap = [this] { desktopPick(); };
    applyTime(QTime(8, 0));
}

QString LabeledTimeField::timeString() const
{
    const QString shown = desktopBox()->text().trimmed();
    return shown.isEmpty() ? ClockTime::format(selectedTime_) : shown;
}

void LabeledTimeField::setTimeString(const QString& text)
{
    if (const std::optional<QTime> parsed = ClockTime::parse(text)) {
        applyTime(*parsed);
    } else {
        // Text that is no time is shown as it stands, and selectedTime_ keeps the last valid time.
        desktopBox()->setText(text);
    }
}

void LabeledTimeField::applyTime(const QTime& time)
{
    selectedTime_ = time;
    desktopBox()->setText(ClockTime::format(time));
}

void LabeledTimeField::desktopPick()
{
    QPointer<LabeledTimeField> self(this);
    DesktopChoice::presentTime(desktopBox(), selectedTime_, minuteInterval_, [self](const QTime& picked) {
        if (self) {
            self->applyTime(picked);
        }
    });
}
