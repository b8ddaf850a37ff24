#pragma once

#include "ui_kit/SoftCardView.h"

#include <QDate>

class QPushButton;

// The day a screen shows, on a card: a day back, the date (a click picks
// another) and a day on. It starts at today and never passes it. Its object
// names start with the screen's prefix: <prefix>DateBar, <prefix>PrevDay,
// <prefix>DateLabel and <prefix>NextDay.
class DayStepBar : public SoftCardView {
    Q_OBJECT
public:
    explicit DayStepBar(const QString& namePrefix, QWidget* parent = nullptr);

    QDate day() const { return day_; }

    // Shows `day`, unless it is not a day or after today.
    void showDay(const QDate& day);

Q_SIGNALS:
    void dayChanged(const QDate& day);

private:
    QPushButton* stepButton(const QString& symbol, const QString& objectName, int step);
    void pickDay();

    QDate day_;
    QPushButton* dateLabel_ = nullptr;
};
