#pragma once

#include "timetable/TimetablePeriod.h"
#include "ui_kit/ViewController.h"

#include <QList>

class QListWidget;
class SegmentedControl;

// "课表设置" of the current board: days per week, the periods (open, add,
// delete, drag to reorder), restoring the default periods and clearing every
// lesson, and the way to the term settings.
class TimetableSettingsViewController : public ViewController {
    Q_OBJECT
public:
    explicit TimetableSettingsViewController(QWidget* parent = nullptr);

    const QList<TimetablePeriod>& periods() const { return periods_; }
    int weekdayCount() const { return weekdayCount_; }
    QListWidget* tableView() const { return tableView_; }
    SegmentedControl* daysControl() const { return daysControl_; }

    void reload();
    void addPeriod();
    void openTermSettings();
    void daysChanged(int index);
    void restoreTap();
    void clearTap();
    // The period's ⊖ asks first only when lessons go with the period; the
    // Delete key always asks, as in every list.
    void removeTap(int row);
    void deleteKeyPressed(int row);
    void moveRow(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUI();
    void rebuildRows();
    void followFocusedButton(QObject* watched);
    void openPeriod(int row);
    void saveWeekdayCount(int count);
    void confirmDeletePeriod(int row, bool askWhenEmpty);
    void deletePeriod(const QString& localId);
    void push(ViewController* screen);

    QList<TimetablePeriod> periods_;
    int weekdayCount_ = 5;
    SegmentedControl* daysControl_ = nullptr;
    QListWidget* tableView_ = nullptr;
};
