/*
 * Keeps the screen's state in one optional snapshot and one week filter, and hands both out
 * through read-only accessors. Taps come in as plain public methods that take the button or the
 * index concerned, so they can be called directly. The widgets are only forward declared here, as
 * this header needs no more than pointers to them.
 */
#pragma once

#include "timetable/TimetableSnapshot.h"
#include "timetable/TimetableWeekFilter.h"
#include "ui_kit/ViewController.h"

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class SegmentedControl;
class SoftCardView;
class TimetablePeriodButton;
class TimetableSlotButton;

// The root of "课程表": the current board of the class with today's lessons,
// the week filter, the week grid and the board menu under the title.
class TimetableViewController : public ViewController {
    Q_OBJECT
public:
    explicit TimetableViewController(QWidget* parent = nullptr);

    // Refers to the controller's own member, so it must not outlive the controller; check that it
    // holds a value before reading it.
    const std::optional<TimetableSnapshot>& snapshot() const { return snapshot_; }
    TimetableWeekFilter weekFilter() const { return weekFilter_; }
    QLabel* todayLabel() const { return todayLabel_; }
    QLabel* weekBanner() const { return weekBanner_; }
    QPushButton* swapLink() const { return swapLink_; }

    void reload();
    void boardTitleTap();
    void openSettings();
    void sheetTap();
    void openSwapAssist();
    void filterChanged(int index);
    void periodTap(TimetablePeriodButton* button);
    void slotTap(TimetableSlotButton* button);

protected:
    void viewWillAppear() override;

private:
    void buildUI();
    void render();
    // Needs a snapshot that exists, so the caller has to unwrap the optional first.
    void refreshToday(const TimetableSnapshot& snapshot);
    void refreshSwapLink();
    void promptCreateBoard();
    void promptRenameBoard(const TimetableBoard& board);
    void confirmDeleteBoard(const TimetableBoard& board);
    // The weekday and period are required, while the lesson and the preferred rule may each be
    // absent.
    void pushLessonEditor(TimetableWeekday weekday, const TimetablePeriod& period,
                          const std::optional<TimetableLesson>& lesson,
                          const std::optional<TimetableWeekRule>& preferredRule);
    void push(ViewController* screen);

    std::optional<TimetableSnapshot> snapshot_;
    TimetableWeekFilter weekFilter_ = TimetableWeekFilter::Current;
    // The widget pointers start as null, and the accessors above return them unchecked.
    QVBoxLayout* content_ = nullptr;
    SoftCardView* todayCard_ = nullptr;
    QLabel* todayLabel_ = nullptr;
    QLabel* weekBanner_ = nullptr;
    SegmentedControl* filterControl_ = nullptr;
    QPushButton* swapLink_ = nullptr;
};
