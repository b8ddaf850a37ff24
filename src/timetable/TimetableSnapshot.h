#pragma once

#include "timetable/TimetableBoard.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"
#include "timetable/TimetableSettings.h"
#include "timetable/TimetableWeekFilter.h"

#include <QDate>
#include <QList>
#include <optional>
#include <utility>

// One board loaded whole (board, settings, periods by sort order, lessons) and
// queried in memory by the grid, the exports, the swap assistant and to-dos.
struct TimetableSnapshot {
    TimetableBoard board;
    TimetableSettings settings;
    QList<TimetablePeriod> periods;
    // Every lesson of the board as loaded (the name `lessons` is the queries').
    QList<TimetableLesson> allLessons;

    using PeriodLesson = std::pair<TimetablePeriod, TimetableLesson>;

    // The live lessons of a slot: every-week first, then odd, even, custom,
    // each by creation time.
    QList<TimetableLesson> lessons(TimetableWeekday weekday, const QString& periodId) const;
    // The lessons of a slot that the filter lets through, in the same order.
    QList<TimetableLesson> lessonsVisible(TimetableWeekday weekday, const QString& periodId,
                                          TimetableWeekFilter filter, int weekNumber) const;
    // The lesson held in a slot in the teaching week of `on`.
    std::optional<TimetableLesson> activeLesson(TimetableWeekday weekday, const QString& periodId,
                                                const QDate& on) const;
    // A day's lessons of one week (this week when none is given), at most one
    // per period, in period order.
    QList<PeriodLesson> lessons(TimetableWeekday on, std::optional<int> weekNumber) const;

private:
    std::optional<TimetableLesson> firstInWeek(TimetableWeekday weekday, const QString& periodId,
                                               int week) const;
};
