#pragma once

#include "storage/SQLiteRow.h"
#include "storage/SQLiteValue.h"

#include <QString>
#include <algorithm>

template <typename Record> class RecordColumns;
struct TimetableBoard;
struct TimetableLesson;
struct TimetablePeriod;

// How boards, periods and lessons travel between their records and their
// tables: the column lists every SELECT uses, the readers and the writers.
namespace TimetableRows {

// The 16 board columns, the 10 period columns and the 18 lesson columns.
const RecordColumns<TimetableBoard>& boardTable();
const RecordColumns<TimetablePeriod>& periodTable();
const RecordColumns<TimetableLesson>& lessonTable();

// One statement: insert, or update every column but the id, owner and creation time.
void upsertBoard(const TimetableBoard& board);
void upsertLesson(const TimetableLesson& lesson);
// The INSERT of a new period row.
void insertPeriod(const TimetablePeriod& period);
// Keeps the class's settings row equal to the board's term settings.
void mirrorSettings(const TimetableBoard& board, const QString& owner);
// True when the class's settings row already holds the board's values.
bool mirrorMatches(const TimetableBoard& board, const QString& owner);

// The term settings a board and the class's settings row share, from the four
// columns starting at `first` (weekday_count, term_start_date, total_weeks,
// current_week_override), held to what the screens accept: 5 to 7 days, 20
// weeks for none, at most 40, no negative override.
template <typename Term> void readTermSettings(Term& term, const SQLiteRow& row, int first)
{
    term.weekdayCount = int(std::clamp<qint64>(row.int64(first), 5, 7));
    term.termStartDate = row.optionalText(first + 1).value_or(QString());
    const qint64 weeks = row.int64(first + 2);
    term.totalWeeks = int(weeks < 1 ? 20 : std::min<qint64>(weeks, 40));
    term.currentWeekOverride = int(std::max<qint64>(row.int64(first + 3), 0));
}

} // namespace TimetableRows
