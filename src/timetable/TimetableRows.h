#pragma once

#include "storage/SQLiteValue.h"

#include <QString>

class SQLiteRow;
struct TimetableBoard;
struct TimetableLesson;
struct TimetablePeriod;

// How boards, periods and lessons travel between their records and their
// tables: the column lists every SELECT uses, the readers and the writers.
namespace TimetableRows {

// The 16 board columns, the 10 period columns and the 18 lesson columns.
QString boardColumns();
QString periodColumns();
QString lessonColumns();

TimetableBoard mapBoard(const SQLiteRow& row);
TimetablePeriod mapPeriod(const SQLiteRow& row);
TimetableLesson mapLesson(const SQLiteRow& row);

// One statement: insert, or update every column but the id, owner and creation time.
void upsertBoard(const TimetableBoard& board);
void upsertLesson(const TimetableLesson& lesson);
// The INSERT of a new period row.
void insertPeriod(const TimetablePeriod& period);
// Keeps the class's settings row equal to the board's term settings.
void mirrorSettings(const TimetableBoard& board, const QString& owner);
// True when the class's settings row already holds the board's values.
bool mirrorMatches(const TimetableBoard& board, const QString& owner);

} // namespace TimetableRows
