#pragma once

#include "ui_kit/LabeledBoxField.h"

#include <QTime>

// A titled time of day as "HH:mm", picked from the list of a day's times in
// 5-minute steps. It reports nothing: forms write and read timeString().
class LabeledTimeField : public LabeledBoxField {
    Q_OBJECT
public:
    explicit LabeledTimeField(const QString& title, QWidget* parent = nullptr);

    // The shown text trimmed; the last held time when the box is blank.
    QString timeString() const;
    // A text that is no time is shown as it is, for the form's own check to
    // refuse; the list then opens at the time held before.
    void setTimeString(const QString& text);

private:
    void applyTime(const QTime& time);
    void desktopPick();

    QTime selectedTime_;
    int minuteInterval_ = 5;
};
