// The store's frame: readiness (upgrade, seeding, repair, mirror) and the board
// lookups the other parts share.
#include "timetable/TimetableStore.h"

#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "timetable/TimetableRows.h"

#include <algorithm>

namespace {

// Only fills in a board under a new id; nothing is stored until the caller upserts it. The class
// board gets sort order 0 and so comes before the personal one.
TimetableBoard builtinBoard(const QString& owner, TimetableBoardKind kind, bool isCurrent, qint64 now)
{
    TimetableBoard board;
    board.localId = RecordSync::newLocalId();
    board.ownerUserId = owner;
    board.title = TimetableBoardKinds::title(kind);
    board.kind = kind;
    board.sortOrder = kind == TimetableBoardKind::ClassBoard ? 0 : 1;
    board.isCurrent = isCurrent;
    board.createdAt = now;
    board.updatedAt = now;
    board.syncStatus = SyncStatus::PendingCreate;
    board.syncVersion = 1;
    return board;
}

// The defaults serve a class that has old periods or lessons but no settings row.
struct LegacySettings {
    int weekdayCount = 5;
    QString termStartDate;
    int totalWeeks = 20;
    int currentWeekOverride = 0;
    qint64 updatedAt = 0;
};

LegacySettings mapLegacySettings(const SQLiteRow& row)
{
    LegacySettings settings;
    TimetableRows::readTermSettings(settings, row, 0);
    // The column numbers follow the SELECT in migrateLegacyBoardsIfNeeded: the term settings start
    // at 0 and updated_at is column 4. Both places must change together.
    settings.updatedAt = row.int64(4);
    return settings;
}

qint64 countOf(SQLiteDatabase& db, const QString& sql, const QString& bind)
{
    const QList<qint64> counts = db.query(sql, {SQLiteValue::text(bind)}, mapFirstColumnInt);
    return counts.isEmpty() ? 0 : counts.first();
}

} // namespace

void TimetableStore::ensureReady()
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    db_.openIfNeeded();
    // Must come before any seeding. Seeded boards would make the migration return at once, and the
    // old periods and lessons would stay without a board.
    migrateLegacyBoardsIfNeeded(owner);
    const QList<qint64> live = db_.query(
        QStringLiteral("SELECT 1 FROM timetable_boards WHERE owner_user_id = ? AND deleted_at IS NULL"),
        {SQLiteValue::text(owner)}, mapFirstColumnInt);
    if (!live.isEmpty()) {
        // Runs before the check for a current board, because the boards it adds here are not
        // marked current.
        ensureBuiltinKinds(owner);
        if (!loadCurrentBoard(owner)) {
            const QList<TimetableBoard> boards =
                liveBoards(owner, QStringLiteral("sort_order ASC, created_at ASC"));
            // `live` was not empty, so there is a first board to take: the lowest sort order, and
            // the oldest among equals.
            db_.execute(QStringLiteral("UPDATE timetable_boards SET is_current = 1 WHERE local_id = ?"),
                        {SQLiteValue::text(boards.first().localId)});
        }
    } else {
        // Also reached when all boards of the class are deleted: the migration counts deleted ones
        // too and stays out, so a new pair is made here.
        seedDefaultBoards(owner);
    }
    // A ready class usually holds the mirror already; skipping the write then
    // changes nothing anyone can see.
    if (const std::optional<TimetableBoard> current = loadCurrentBoard(owner);
        current && !TimetableRows::mirrorMatches(*current, owner)) {
        TimetableRows::mirrorSettings(*current, owner);
    }
}

// Moves data from before boards existed into a class board and adds a personal board with the same
// term settings. A class that has any board row, even a deleted one, is left alone, so this takes
// effect at most once per class.
void TimetableStore::migrateLegacyBoardsIfNeeded(const QString& owner)
{
    if (countOf(db_, QStringLiteral("SELECT COUNT(*) FROM timetable_boards WHERE owner_user_id = ?"), owner) >
        0) {
        return;
    }
    // IFNULL treats a null and an empty board id alike: both mean the row belongs to no board yet.
    const bool hasPeriods =
        countOf(db_,
                QStringLiteral("SELECT COUNT(*) FROM timetable_periods "
                               "WHERE owner_user_id = ? AND IFNULL(board_local_id,'') = ''"),
                owner) > 0;
    const QList<LegacySettings> settingsRows =
        db_.query(QStringLiteral("SELECT weekday_count, term_start_date, total_weeks, current_week_override, "
                                 "updated_at FROM timetable_settings WHERE owner_user_id = ?"),
                  {SQLiteValue::text(owner)}, mapLegacySettings);
    const bool hasLessons =
        countOf(db_,
                QStringLiteral("SELECT COUNT(*) FROM timetable_lessons "
                               "WHERE owner_user_id = ? AND IFNULL(board_local_id,'') = ''"),
                owner) > 0;
    // Nothing old to carry over; ensureReady then seeds the default boards.
    if (settingsRows.isEmpty() && !hasPeriods && !hasLessons) {
        return;
    }
    LegacySettings settings = settingsRows.isEmpty() ? LegacySettings{} : settingsRows.first();
    if (settingsRows.isEmpty()) {
        settings.updatedAt = RecordSync::nowMs();
    }
    auto applyLegacy = [&settings](TimetableBoard& board) {
        board.weekdayCount = settings.weekdayCount;
        board.termStartDate = settings.termStartDate;
        board.totalWeeks = settings.totalWeeks;
        board.currentWeekOverride = settings.currentWeekOverride;
    };
    TimetableBoard classBoard =
        builtinBoard(owner, TimetableBoardKind::ClassBoard, true, RecordSync::nowMs());
    applyLegacy(classBoard);
    // The class board stands for the old settings and keeps their time of change, while the
    // personal board is new and keeps the time it was built.
    classBoard.updatedAt = settings.updatedAt;
    TimetableBoard personal = builtinBoard(owner, TimetableBoardKind::Personal, false, RecordSync::nowMs());
    applyLegacy(personal);

    const qint64 now = RecordSync::nowMs();
    // All or nothing: if only the boards were stored, the next call would find them and return,
    // and the old rows would never be attached.
    db_.transaction([&] {
        TimetableRows::upsertBoard(classBoard);
        TimetableRows::upsertBoard(personal);
        const SQLiteBinds binds{SQLiteValue::text(classBoard.localId), SQLiteValue::text(owner)};
        db_.execute(QStringLiteral("UPDATE timetable_periods SET board_local_id = ? "
                                   "WHERE owner_user_id = ? AND IFNULL(board_local_id,'') = ''"),
                    binds);
        db_.execute(QStringLiteral("UPDATE timetable_lessons SET board_local_id = ? "
                                   "WHERE owner_user_id = ? AND IFNULL(board_local_id,'') = ''"),
                    binds);
        // Counted after the update above, so it includes the periods just attached. Only a class
        // that had settings or lessons but no periods of its own gets the default ones.
        if (countOf(db_, QStringLiteral("SELECT COUNT(*) FROM timetable_periods WHERE board_local_id = ?"),
                    classBoard.localId) == 0) {
            insertDefaultPeriodsLocked(owner, classBoard.localId, now);
        }
        // The old periods all went to the class board, so the personal board starts with the
        // defaults.
        insertDefaultPeriodsLocked(owner, personal.localId, now);
        TimetableRows::mirrorSettings(classBoard, owner);
    });
}

// Does not check for existing boards: each call adds another pair, so it must run only when the
// class has no live board, as ensureReady makes sure.
void TimetableStore::seedDefaultBoards(const QString& owner)
{
    const qint64 periodsTime = RecordSync::nowMs();
    const TimetableBoard classBoard =
        builtinBoard(owner, TimetableBoardKind::ClassBoard, true, RecordSync::nowMs());
    const TimetableBoard personal =
        builtinBoard(owner, TimetableBoardKind::Personal, false, RecordSync::nowMs());
    // One transaction, so a failure cannot leave a board without its periods.
    db_.transaction([&] {
        TimetableRows::upsertBoard(classBoard);
        TimetableRows::upsertBoard(personal);
        insertDefaultPeriodsLocked(owner, classBoard.localId, periodsTime);
        insertDefaultPeriodsLocked(owner, personal.localId, periodsTime);
        TimetableRows::mirrorSettings(classBoard, owner);
    });
}

// Restores a missing class or personal board to a class that still has others. A new board gets
// default periods, and the boards already there are not touched.
void TimetableStore::ensureBuiltinKinds(const QString& owner)
{
    const QList<TimetableBoard> boards = liveBoards(owner, QStringLiteral("sort_order ASC, created_at ASC"));
    auto hasKind = [&boards](TimetableBoardKind kind) {
        return std::any_of(boards.begin(), boards.end(),
                           [kind](const TimetableBoard& b) { return b.kind == kind; });
    };
    QList<TimetableBoardKind> missing;
    for (const TimetableBoardKind kind : {TimetableBoardKind::ClassBoard, TimetableBoardKind::Personal}) {
        if (!hasKind(kind)) {
            missing.append(kind);
        }
    }
    // Nothing missing: the repair's transaction would write nothing.
    if (missing.isEmpty()) {
        return;
    }
    const qint64 periodsTime = RecordSync::nowMs();
    db_.transaction([&] {
        for (const TimetableBoardKind kind : missing) {
            // True only when the class has no live board at all. ensureReady calls this with at
            // least one, so there the new board is not current, and a missing mark is dealt with
            // afterwards.
            const bool current = kind == TimetableBoardKind::ClassBoard && boards.isEmpty();
            const TimetableBoard board = builtinBoard(owner, kind, current, RecordSync::nowMs());
            TimetableRows::upsertBoard(board);
            insertDefaultPeriodsLocked(owner, board.localId, periodsTime);
        }
    });
}

std::optional<TimetableBoard> TimetableStore::loadCurrentBoard(const QString& owner)
{
    const QList<TimetableBoard> boards = db_.query(
        QStringLiteral("SELECT %1 FROM timetable_boards WHERE owner_user_id = ? AND deleted_at IS NULL "
                       "AND is_current = 1 LIMIT 1")
            .arg(TimetableRows::boardTable().selectList()),
        {SQLiteValue::text(owner)}, TimetableRows::boardTable());
    return boards.isEmpty() ? std::nullopt : std::optional(boards.first());
}

// Unlike the other lookups it filters by neither class nor deletion, so the board returned may be
// deleted or belong to another class.
std::optional<TimetableBoard> TimetableStore::loadBoard(const QString& localId)
{
    const QList<TimetableBoard> boards =
        db_.query(QStringLiteral("SELECT %1 FROM timetable_boards WHERE local_id = ?")
                      .arg(TimetableRows::boardTable().selectList()),
                  {SQLiteValue::text(localId)}, TimetableRows::boardTable());
    return boards.isEmpty() ? std::nullopt : std::optional(boards.first());
}

// `order` becomes part of the SQL text, since a bound value cannot name columns. It must be a
// fixed column list written in code, as in ensureReady, not text that someone typed in.
QList<TimetableBoard> TimetableStore::liveBoards(const QString& owner, const QString& order)
{
    return db_.query(
        QStringLiteral("SELECT %1 FROM timetable_boards WHERE owner_user_id = ? AND deleted_at IS NULL "
                       "ORDER BY %2")
            .arg(TimetableRows::boardTable().selectList(), order),
        {SQLiteValue::text(owner)}, TimetableRows::boardTable());
}
