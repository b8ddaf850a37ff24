#include "timetable/TimetableRows.h"

#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "timetable/TimetableBoard.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"

#include <algorithm>

namespace {

SQLiteDatabase& db()
{
    return SQLiteDatabase::shared();
}

const RecordColumns<TimetableBoard>& boardTable()
{
    static const auto table =
        RecordColumns<TimetableBoard>()
            .add(QStringLiteral("local_id"), &TimetableBoard::localId)
            .add(QStringLiteral("server_id"), &TimetableBoard::serverId)
            .add(QStringLiteral("owner_user_id"), &TimetableBoard::ownerUserId)
            .add(QStringLiteral("title"), &TimetableBoard::title)
            .custom(QStringLiteral("kind"),
                    [](TimetableBoard& board, const SQLiteRow& row, int column) {
                        board.kind = TimetableBoardKinds::fromRawValue(row.text(column)).value_or(TimetableBoardKind::Custom);
                    })
            .add(QStringLiteral("sort_order"), &TimetableBoard::sortOrder)
            .add(QStringLiteral("is_current"), &TimetableBoard::isCurrent)
            .custom({QStringLiteral("weekday_count"), QStringLiteral("term_start_date"), QStringLiteral("total_weeks"),
                     QStringLiteral("current_week_override")},
                    [](TimetableBoard& board, const SQLiteRow& row, int first) {
                        TimetableRows::readTermSettings(board, row, first);
                    })
            .bookkeeping();
    return table;
}

const RecordColumns<TimetablePeriod>& periodTable()
{
    static const auto table = RecordColumns<TimetablePeriod>()
                                  .add(QStringLiteral("local_id"), &TimetablePeriod::localId)
                                  .add(QStringLiteral("owner_user_id"), &TimetablePeriod::ownerUserId)
                                  .add(QStringLiteral("board_local_id"), &TimetablePeriod::boardLocalId)
                                  .add(QStringLiteral("sort_order"), &TimetablePeriod::sortOrder)
                                  .add(QStringLiteral("title"), &TimetablePeriod::title)
                                  .add(QStringLiteral("start_time"), &TimetablePeriod::startTime)
                                  .add(QStringLiteral("end_time"), &TimetablePeriod::endTime)
                                  .add(QStringLiteral("created_at"), &TimetablePeriod::createdAt)
                                  .add(QStringLiteral("updated_at"), &TimetablePeriod::updatedAt)
                                  .add(QStringLiteral("color_hex"), &TimetablePeriod::colorHex);
    return table;
}

const RecordColumns<TimetableLesson>& lessonTable()
{
    static const auto table =
        RecordColumns<TimetableLesson>()
            .add(QStringLiteral("local_id"), &TimetableLesson::localId)
            .add(QStringLiteral("server_id"), &TimetableLesson::serverId)
            .add(QStringLiteral("owner_user_id"), &TimetableLesson::ownerUserId)
            .add(QStringLiteral("board_local_id"), &TimetableLesson::boardLocalId)
            .custom(QStringLiteral("weekday"),
                    [](TimetableLesson& lesson, const SQLiteRow& row, int column) {
                        lesson.weekday =
                            TimetableWeekday::fromRawValue(int(row.int64(column))).value_or(TimetableWeekday::Monday);
                    })
            .add(QStringLiteral("period_local_id"), &TimetableLesson::periodLocalId)
            .custom(QStringLiteral("subject"),
                    [](TimetableLesson& lesson, const SQLiteRow& row, int column) {
                        lesson.subject = row.isNull(column) ? Subject::other() : Subject(row.text(column));
                    })
            .add(QStringLiteral("classroom"), &TimetableLesson::classroom)
            .add(QStringLiteral("teacher"), &TimetableLesson::teacher)
            .add(QStringLiteral("note"), &TimetableLesson::note)
            .custom(QStringLiteral("week_rule"),
                    [](TimetableLesson& lesson, const SQLiteRow& row, int column) {
                        lesson.weekRule =
                            TimetableWeekRules::fromRawValue(row.text(column)).value_or(TimetableWeekRule::Every);
                    })
            .add(QStringLiteral("week_custom"), &TimetableLesson::weekCustom)
            .add(QStringLiteral("color_hex"), &TimetableLesson::colorHex)
            .bookkeeping();
    return table;
}

} // namespace

namespace TimetableRows {

QString boardColumns()
{
    return boardTable().selectList();
}

QString periodColumns()
{
    return periodTable().selectList();
}

QString lessonColumns()
{
    return lessonTable().selectList();
}

TimetableBoard mapBoard(const SQLiteRow& row)
{
    return boardTable().read(row);
}

TimetablePeriod mapPeriod(const SQLiteRow& row)
{
    return periodTable().read(row);
}

TimetableLesson mapLesson(const SQLiteRow& row)
{
    return lessonTable().read(row);
}

void upsertBoard(const TimetableBoard& board)
{
    static const QString sql = RecordSync::upsertSql(QStringLiteral("timetable_boards"), boardTable().columns(),
                                                     {QStringLiteral("owner_user_id")});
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
    static const QString sql = RecordSync::upsertSql(QStringLiteral("timetable_lessons"), lessonTable().columns(),
                                                     {QStringLiteral("owner_user_id")});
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
