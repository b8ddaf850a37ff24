#include "ui_kit/LabeledTimeField.h"

#include "ui_kit/DesktopChoice.h"
#include "ui_kit/DesktopValueBox.h"

#include <QPointer>

namespace {

const QString kClockFormat = QStringLiteral("HH:mm");

} // namespace

LabeledTimeField::LabeledTimeField(const QString& title, QWidget* parent)
    : LabeledBoxField(title, QStringLiteral("timeValueBox"), parent)
{
    desktopBox()->onTap = [this] { desktopPick(); };
    applyTime(QTime(8, 0));
}

QString LabeledTimeField::timeString() const
{
    const QString shown = desktopBox()->text().trimmed();
    return shown.isEmpty() ? selectedTime_.toString(kClockFormat) : shown;
}

void LabeledTimeField::setTimeString(const QString& text)
{
    const QTime parsed = QTime::fromString(text, kClockFormat);
    if (parsed.isValid()) {
        applyTime(parsed);
    } else {
        desktopBox()->setText(text);
    }
}

void LabeledTimeField::applyTime(const QTime& time)
{
    selectedTime_ = time;
    desktopBox()->setText(time.toString(kClockFormat));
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
