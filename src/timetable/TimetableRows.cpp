#include "timetable/TimetableRows.h"

#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "timetable/TimetableBoard.h"
#include "timetable/TimetableLesson.h"
#include "timetable/TimetablePeriod.h"

#include <algorithm>

namespace {

const QStringList boardColumnList = QStringList{"local_id",
                                                "server_id",
                                                "owner_user_id",
                                                "title",
                                                "kind",
                                                "sort_order",
                                                "is_current",
                                                "weekday_count",
                                                "term_start_date",
                                                "total_weeks",
                                                "current_week_override"} +
                                    RecordSync::recordTailColumns();

const QStringList lessonColumnList =
    QStringList{"local_id",        "server_id",   "owner_user_id", "board_local_id", "weekday",
                "period_local_id", "subject",     "classroom",     "teacher",        "note",
                "week_rule",       "week_custom", "color_hex"} +
    RecordSync::recordTailColumns();

const QStringList periodColumnList = {"local_id",   "owner_user_id", "board_local_id", "sort_order",
                                      "title",      "start_time",    "end_time",       "created_at",
                                      "updated_at", "color_hex"};

QString textOrEmpty(const SQLiteRow& row, int column)
{
    return row.optionalText(column).value_or(QString());
}

} // namespace

namespace TimetableRows {

QString boardColumns()
{
    return boardColumnList.join(QStringLiteral(", "));
}

QString periodColumns()
{
    return periodColumnList.join(QStringLiteral(", "));
}

QString lessonColumns()
{
    return lessonColumnList.join(QStringLiteral(", "));
}

TimetableBoard mapBoard(const SQLiteRow& row)
{
    TimetableBoard board;
    board.localId = textOrEmpty(row, 0);
    board.serverId = row.optionalText(1);
    board.ownerUserId = textOrEmpty(row, 2);
    board.title = textOrEmpty(row, 3);
    board.kind = TimetableBoardKinds::fromRawValue(textOrEmpty(row, 4)).value_or(TimetableBoardKind::Custom);
    board.sortOrder = int(row.int64(5));
    board.isCurrent = row.int64(6) != 0;
    board.weekdayCount = int(std::clamp<qint64>(row.int64(7), 5, 7));
    board.termStartDate = textOrEmpty(row, 8);
    board.totalWeeks = int(row.int64(9) < 1 ? 20 : std::min<qint64>(row.int64(9), 40));
    board.currentWeekOverride = int(std::max<qint64>(row.int64(10), 0));
    readRecordTail(row, 11, board);
    return board;
}

TimetablePeriod mapPeriod(const SQLiteRow& row)
{
    TimetablePeriod period;
    period.localId = textOrEmpty(row, 0);
    period.ownerUserId = textOrEmpty(row, 1);
    period.boardLocalId = textOrEmpty(row, 2);
    period.sortOrder = int(row.int64(3));
    period.title = textOrEmpty(row, 4);
    period.startTime = textOrEmpty(row, 5);
    period.endTime = textOrEmpty(row, 6);
    period.createdAt = row.int64(7);
    period.updatedAt = row.int64(8);
    period.colorHex = quint32(row.int64(9));
    return period;
}

TimetableLesson mapLesson(const SQLiteRow& row)
{
    TimetableLesson lesson;
    lesson.localId = textOrEmpty(row, 0);
    lesson.serverId = row.optionalText(1);
    lesson.ownerUserId = textOrEmpty(row, 2);
    lesson.boardLocalId = textOrEmpty(row, 3);
    lesson.weekday = TimetableWeekday::fromRawValue(int(row.int64(4))).value_or(TimetableWeekday::Monday);
    lesson.periodLocalId = textOrEmpty(row, 5);
    lesson.subject = row.isNull(6) ? Subject::other() : Subject(row.text(6));
    lesson.classroom = row.optionalText(7);
    lesson.teacher = row.optionalText(8);
    lesson.note = row.optionalText(9);
    lesson.weekRule =
        TimetableWeekRules::fromRawValue(textOrEmpty(row, 10)).value_or(TimetableWeekRule::Every);
    lesson.weekCustom = row.optionalText(11);
    lesson.colorHex = quint32(row.int64(12));
    readRecordTail(row, 13, lesson);
    return lesson;
}

void upsertBoard(const TimetableBoard& board)
{
    static const QString sql = RecordSync::upsertSql(QStringLiteral("timetable_boards"), boardColumnList,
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
    static const QString sql = RecordSync::upsertSql(QStringLiteral("timetable_lessons"), lessonColumnList,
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
            .arg(periodColumnList.join(QStringLiteral(", ")));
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
