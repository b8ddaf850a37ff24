#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
struct TimetablePeriod;

// One row of the period list in the timetable settings: a delete button, the
// title with its times, the disclosure mark and the drag handle. Clicks on
// the row itself reach the list, which opens and drags it.
class TimetablePeriodCell : public QWidget {
    Q_OBJECT
public:
    explicit TimetablePeriodCell(const TimetablePeriod& period, QWidget* parent = nullptr);

    QLabel* textLabel() const { return textLabel_; }
    QToolButton* deleteButton() const { return deleteButton_; }

Q_SIGNALS:
    void deleteRequested();

private:
    QLabel* textLabel_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
};
