/*
 * Maps boards, lessons and periods to their SQLite tables. Each table function holds one ordered
 * column list that pairs a column with a record field or a reader function, and the writers build
 * their SQL from that same list. Values are bound by position, so a column added, removed or moved
 * in a list needs the same change in its writer. Two further functions copy a board's term
 * settings to a per-owner settings row and check whether that row is up to date.
 */
#include "timetable/TimetableRows.h"

#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/StoreDatabase.h"
#include "timetable/TimetableBoard.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"

#include <algorithm>

namespace {

// An unknown kind reads as Custom rather than failing the row. The record does not remember the
// original text, so a later upsertBoard writes Custom back.
void readBoardKind(TimetableBoard& board, const SQLiteRow& row, int column)
{
    board.kind = TimetableBoardKinds::fromRawValue(row.text(column)).value_or(TimetableBoardKind::Custom);
}

// Gives the shared template a board-specific signature that the column list can hold. Stored
// values of 9 days, 0 weeks and override -1 come out as 7, 20 and 0, while 60 weeks become 40.
void readBoardTerm(TimetableBoard& board, const SQLiteRow& row, int first)
{
    TimetableRows::readTermSettings(board, row, first);
}

// A number that is no valid weekday puts the lesson on Monday, so it still has a day to appear
// under.
void readLessonWeekday(TimetableLesson& lesson, const SQLiteRow& row, int column)
{
    lesson.weekday =
        TimetableWeekday::fromRawValue(int(row.int64(column))).value_or(TimetableWeekday::Monday);
}

// An unrecognised rule falls back to Every, and writing the lesson again stores that fallback.
void readLessonWeekRule(TimetableLesson& lesson, const SQLiteRow& row, int column)
{
    lesson.weekRule = TimetableWeekRules::fromRawValue(row.text(column)).value_or(TimetableWeekRule::Every);
}

} // namespace

namespace TimetableRows {

const RecordColumns<TimetableBoard>& boardTable()
{
    using B = TimetableBoard;
    // Built once, on the first call, and shared afterwards. The four term columns form one entry
    // whose reader gets only the first index, so they must stay adjacent and in this order.
    static const RecordColumns<B> table(
        QStringLiteral("timetable_boards"),
        {{"local_id", &B::localId},
         {"server_id", &B::serverId},
         {"owner_user_id", &B::ownerUserId},
         {"title", &B::title},
         {"kind", readBoardKind},
         {"sort_order", &B::sortOrder},
         {"is_current", &B::isCurrent},
         {{QStringLiteral("weekday_count"), QStringLiteral("term_start_date"), QStringLiteral("total_weeks"),
           QStringLiteral("current_week_override")},
          readBoardTerm},
         RecordBookkeeping{}});
    return table;
}

const RecordColumns<TimetablePeriod>& periodTable()
{
    using P = TimetablePeriod;
    // Creation and update times are ordinary columns here, with no RecordBookkeeping entry, and
    // color_hex comes last. insertPeriod binds its values in exactly this order.
    static const RecordColumns<P> table(QStringLiteral("timetable_periods"),
                                        {{"local_id", &P::localId},
                                         {"owner_user_id", &P::ownerUserId},
                                         {"board_local_id", &P::boardLocalId},
                                         {"sort_order", &P::sortOrder},
                                         {"title", &P::title},
                                         {"start_time", &P::startTime},
                                         {"end_time", &P::endTime},
                                         {"created_at", &P::createdAt},
                                         {"updated_at", &P::updatedAt},
                                         {"color_hex", &P::colorHex}});
    return table;
}

const RecordColumns<TimetableLesson>& lessonTable()
{
    using L = TimetableLesson;
    // Thirteen columns are listed by name and the bookkeeping entry supplies the other five of the
    // eighteen. Weekday and week rule go through readers because their stored values need
    // converting and may be invalid.
    static const RecordColumns<L> table(QStringLiteral("timetable_lessons"),
                                        {{"local_id", &L::localId},
                                         {"server_id", &L::serverId},
                                         {"owner_user_id", &L::ownerUserId},
                                         {"board_local_id", &L::boardLocalId},
                                         {"weekday", readLessonWeekday},
                                         {"period_local_id", &L::periodLocalId},
                                         {"subject", &L::subject, Subject::other()},
                                         {"classroom", &L::classroom},
                                         {"teacher", &L::teacher},
                                         {"note", &L::note},
                                         {"week_rule", readLessonWeekRule},
                                         {"week_custom", &L::weekCustom},
                                         {"color_hex", &L::colorHex},
                                         RecordBookkeeping{}});
    return table;
}

void upsertBoard(const TimetableBoard& board)
{
    // The column list never changes while the program runs, so the statement is put together once
    // and reused.
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("timetable_boards"), boardTable().columns(), {QStringLiteral("owner_user_id")});
    // Same order as boardTable: eleven values here, and withRecordTail adds those for the five
    // bookkeeping columns, sixteen in all. Two swapped integers would be stored in each other's
    // columns without an error.
    const SQLiteBinds binds{SQLiteValue::exactText(board.localId),
                            SQLiteValue::opt(board.serverId),
                            SQLiteValue::exactText(board.ownerUserId),
                            SQLiteValue::exactText(board.title),
                            SQLiteValue::exactText(TimetableBoardKinds::rawValue(board.kind)),
                            SQLiteValue::integer(board.sortOrder),
                            SQLiteValue::integer(board.isCurrent ? 1 : 0),
                            SQLiteValue::integer(board.weekdayCount),
                            SQLiteValue::exactText(board.termStartDate),
                            SQLiteValue::integer(board.totalWeeks),
                            SQLiteValue::integer(board.currentWeekOverride)};
    db().execute(sql, withRecordTail(binds, board));
}

void upsertLesson(const TimetableLesson& lesson)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("timetable_lessons"), lessonTable().columns(), {QStringLiteral("owner_user_id")});
    // Follows lessonTable position by position: thirteen values, then the five of the record tail.
    // Weekday, subject and week rule are turned back into the raw forms their readers expect.
    const SQLiteBinds binds{SQLiteValue::exactText(lesson.localId),
                            SQLiteValue::opt(lesson.serverId),
                            SQLiteValue::exactText(lesson.ownerUserId),
                            SQLiteValue::exactText(lesson.boardLocalId),
                            SQLiteValue::integer(lesson.weekday.rawValue()),
                            SQLiteValue::exactText(lesson.periodLocalId),
                            SQLiteValue::exactText(lesson.subject.code()),
                            SQLiteValue::opt(lesson.classroom),
                            SQLiteValue::opt(lesson.teacher),
                            SQLiteValue::opt(lesson.note),
                            SQLiteValue::exactText(TimetableWeekRules::rawValue(lesson.weekRule)),
                            SQLiteValue::text(lesson.weekCustom),
                            SQLiteValue::integer(lesson.colorHex)};
    db().execute(sql, withRecordTail(binds, lesson));
}

void insertPeriod(const TimetablePeriod& period)
{
    // The column names come from periodTable but the ten question marks are fixed, so an eleventh
    // column needs another mark and another bound value. There is no conflict clause: this adds a
    // row and never updates one.
    static const QString sql =
        QStringLiteral("INSERT INTO timetable_periods (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(periodTable().selectList());
    db().execute(sql, {SQLiteValue::exactText(period.localId), SQLiteValue::exactText(period.ownerUserId),
                       SQLiteValue::exactText(period.boardLocalId), SQLiteValue::integer(period.sortOrder),
                       SQLiteValue::exactText(period.title), SQLiteValue::exactText(period.startTime),
                       SQLiteValue::exactText(period.endTime), SQLiteValue::integer(period.createdAt),
                       SQLiteValue::integer(period.updatedAt), SQLiteValue::integer(period.colorHex)});
}

void mirrorSettings(const TimetableBoard& board, const QString& owner)
{
    // Keeps one row per owner: the first call inserts it and later calls overwrite its values
    // through the conflict clause, which relies on owner_user_id being unique in the table. The
    // key is the owner argument, not the owner stored in the board.
    db().execute(
        QStringLiteral("INSERT INTO timetable_settings (owner_user_id, weekday_count, term_start_date, "
                       "total_weeks, current_week_override, updated_at) VALUES (?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT(owner_user_id) DO UPDATE SET weekday_count = excluded.weekday_count, "
                       "term_start_date = excluded.term_start_date, total_weeks = excluded.total_weeks, "
                       "current_week_override = excluded.current_week_override, "
                       "updated_at = excluded.updated_at"),
        {SQLiteValue::exactText(owner), SQLiteValue::integer(board.weekdayCount),
         SQLiteValue::exactText(board.termStartDate), SQLiteValue::integer(board.totalWeeks),
         SQLiteValue::integer(board.currentWeekOverride), SQLiteValue::integer(board.updatedAt)});
}

bool mirrorMatches(const TimetableBoard& board, const QString& owner)
{
    // The database does the comparing, so any returned row means a full match. The update time
    // counts too: equal settings with an older updated_at give false. So does a missing row or a
    // NULL column, since NULL never equals a bound value.
    return !db().query(QStringLiteral("SELECT 1 FROM timetable_settings WHERE owner_user_id = ? "
                                      "AND weekday_count = ? AND term_start_date = ? AND total_weeks = ? "
                                      "AND current_week_override = ? AND updated_at = ?"),
                       {SQLiteValue::exactText(owner), SQLiteValue::integer(board.weekdayCount),
                        SQLiteValue::exactText(board.termStartDate), SQLiteValue::integer(board.totalWeeks),
                        SQLiteValue::integer(board.currentWeekOverride),
                        SQLiteValue::integer(board.updatedAt)},
                       mapFirstColumnInt)
                .isEmpty();
}

} // namespace TimetableRows
