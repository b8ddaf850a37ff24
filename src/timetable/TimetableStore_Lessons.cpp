// The lessons of the current board under the week-overlap rule, and the
// whole-board snapshots.
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableRows.h"
#include "timetable/TimetableStore.h"
#include "timetable/TimetableStoreError.h"
#include "timetable/TimetableWeekCustom.h"

namespace {

// The condition becomes part of the SQL text, so callers pass fixed text and bind their values to
// the question marks in the same order. The column list comes from the table object that also maps
// the rows, which keeps the two in step.
QString lessonSelect(const QString& condition)
{
    return QStringLiteral("SELECT %1 FROM timetable_lessons WHERE %2")
        .arg(TimetableRows::lessonTable().selectList(), condition);
}

std::optional<QString> trimmedOrNone(const std::optional<QString>& text)
{
    // A missing text goes in as an empty string, so both give the same result and the columns need
    // no separate case for either.
    return TextCleanup::nonempty(text.value_or(QString()));
}

} // namespace

QList<TimetableLesson> TimetableStore::listLessons(const QString& boardId)
{
    ensureReady();
    // The board id is not checked against the class; an id without lessons simply gives an empty
    // list.
    return db_.query(lessonSelect(QStringLiteral("board_local_id = ? AND deleted_at IS NULL "
                                                 "ORDER BY weekday ASC, created_at ASC")),
                     {SQLiteValue::text(boardId)}, TimetableRows::lessonTable());
}

QList<TimetableLesson> TimetableStore::lessonsAt(TimetableWeekday weekday, const QString& periodId)
{
    return lessonsAtLocked(weekday, periodId, currentBoard().localId);
}

// Takes the board id instead of asking currentBoard(), so that it can run inside the transaction
// of swapSlots() without another ensureReady() pass.
QList<TimetableLesson> TimetableStore::lessonsAtLocked(TimetableWeekday weekday, const QString& periodId,
                                                       const QString& boardId)
{
    // Insertion order, so "the first lesson of a slot" means the same thing every time.
    return db_.query(
        lessonSelect(QStringLiteral("board_local_id = ? AND weekday = ? AND period_local_id = ? "
                                    "AND deleted_at IS NULL ORDER BY rowid")),
        {SQLiteValue::text(boardId), SQLiteValue::integer(weekday.rawValue()), SQLiteValue::text(periodId)},
        TimetableRows::lessonTable());
}

// Also finds lessons marked as deleted. deleteLesson() therefore checks deletedAt itself, and
// saveLesson() can carry on from the sync state of a deleted row.
std::optional<TimetableLesson> TimetableStore::lessonById(const QString& localId)
{
    const QList<TimetableLesson> lessons =
        db_.query(lessonSelect(QStringLiteral("local_id = ?")), {SQLiteValue::text(localId)},
                  TimetableRows::lessonTable());
    return lessons.isEmpty() ? std::nullopt : std::optional(lessons.first());
}

// Serves both new and existing lessons; whether a row with the same local id is stored makes the
// difference. The checks all come before the single write, so a refused lesson leaves the table as
// it was.
void TimetableStore::saveLesson(TimetableLesson lesson, bool notifyChange)
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const TimetableBoard board = currentBoard();
    // Whatever owner and board the caller filled in is overwritten: the lesson lands on the
    // current board of the current class.
    lesson.ownerUserId = owner;
    lesson.boardLocalId = board.localId;
    lesson.classroom = trimmedOrNone(lesson.classroom);
    lesson.teacher = trimmedOrNone(lesson.teacher);
    lesson.note = trimmedOrNone(lesson.note);
    const int total = board.settings().totalWeeks;
    if (lesson.weekRule == TimetableWeekRule::Custom) {
        // The entered weeks are normalized against the length of the term. No result means there
        // is nothing usable to store, and the lesson is refused rather than saved without weeks.
        lesson.weekCustom = TimetableWeekCustom::normalize(lesson.weekCustom, total);
        if (!lesson.weekCustom) {
            throw TimetableStoreError::invalid(QStringLiteral("自定义周次请填写如 1,3,5-8"));
        }
    } else {
        // Week text left from an earlier custom rule must not be stored beside another rule.
        lesson.weekCustom.reset();
    }
    // A period of another board would leave a lesson no grid shows and a
    // period no one can delete.
    const std::optional<TimetablePeriod> slotPeriod = period(lesson.periodLocalId);
    if (!slotPeriod || slotPeriod->boardLocalId != board.localId) {
        throw TimetableStoreError::invalid(QStringLiteral("请选择节次"));
    }
    const qint64 now = RecordSync::nowMs();
    const std::optional<TimetableLesson> stored = lessonById(lesson.localId);
    // Two lessons may share the slot as long as they have no week in common: weeks 1-8 and 9-16
    // fit together, while 1-8 and 8-16 meet in week 8 and give SlotTaken.
    const QSet<int> weeks = lesson.coveredWeeks(total);
    for (const TimetableLesson& other :
         lessonsAtLocked(lesson.weekday, lesson.periodLocalId, board.localId)) {
        // The lesson's own stored row is skipped, otherwise saving an edit in place would collide
        // with itself.
        if (other.localId != lesson.localId && weeks.intersects(other.coveredWeeks(total))) {
            throw TimetableStoreError(TimetableStoreError::Case::SlotTaken);
        }
    }
    // The version continues from the stored row, not from the sync fields the caller passed in,
    // which may be out of date. A new lesson has no stored row.
    const std::optional<RecordSync::StoredSyncRow> storedRow = storedSyncRowIfAny(stored);
    applySyncFields(lesson, RecordSync::nextSyncFields(storedRow, now, lesson.serverId));
    TimetableRows::upsertLesson(lesson);
    // With false, telling the listeners is left to the caller.
    if (notifyChange) {
        StoreNotifications::post(StoreNotifications::timetableDidChange);
    }
}

void TimetableStore::deleteLesson(const QString& localId)
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const std::optional<TimetableLesson> lesson = lessonById(localId);
    // A second delete of the same lesson ends here without an error or a notification.
    if (!lesson || lesson->deletedAt) {
        return;
    }
    const qint64 now = RecordSync::nowMs();
    if (RecordSync::deleteRemovesRow(storedSyncRowOf(*lesson))) {
        db_.execute(QStringLiteral("DELETE FROM timetable_lessons WHERE local_id = ?"),
                    {SQLiteValue::text(localId)});
    } else {
        // The row is kept as pending_delete so that the deletion can still be synced; the slot and
        // board queries leave it out through deleted_at.
        db_.execute(
            QStringLiteral("UPDATE timetable_lessons SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                           "sync_version = sync_version + 1 WHERE local_id = ? AND owner_user_id = ?"),
            {SQLiteValue::integer(now), SQLiteValue::integer(now),
             SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(localId),
             SQLiteValue::text(owner)});
    }
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

void TimetableStore::swapSlots(TimetableWeekday fromWeekday, const QString& fromPeriodId,
                               TimetableWeekday toWeekday, const QString& toPeriodId)
{
    // With one and the same slot both lists below would hold the same lessons, and each would be
    // written twice.
    if (fromWeekday == toWeekday && fromPeriodId == toPeriodId) {
        throw TimetableStoreError::invalid(QStringLiteral("请选择两个不同的节次"));
    }
    const TimetableBoard board = currentBoard();
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        // Both slots have to be read before the first write. Read after the first loop, the target
        // slot would also hold the lessons just moved there, and the second loop would send them
        // straight back.
        QList<TimetableLesson> from = lessonsAtLocked(fromWeekday, fromPeriodId, board.localId);
        QList<TimetableLesson> to = lessonsAtLocked(toWeekday, toPeriodId, board.localId);
        // One empty slot is fine and turns the swap into a plain move; only two empty slots are
        // refused, before anything has been written.
        if (from.isEmpty() && to.isEmpty()) {
            throw TimetableStoreError::invalid(QStringLiteral("这两节都是空堂，没有可调的课"));
        }
        // No week check is needed: the lessons of a slot move as a group, so weeks that did not
        // overlap before do not overlap afterwards, and the group they replace leaves in the
        // second loop.
        for (TimetableLesson& lesson : from) {
            lesson.weekday = toWeekday;
            lesson.periodLocalId = toPeriodId;
            writeLessonLocked(lesson, now);
        }
        for (TimetableLesson& lesson : to) {
            lesson.weekday = fromWeekday;
            lesson.periodLocalId = fromPeriodId;
            writeLessonLocked(lesson, now);
        }
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

// Expects a lesson just read from the database, because the next sync state is worked out from the
// fields it carries. The caller opens the transaction and passes one time for all rows it writes.
void TimetableStore::writeLessonLocked(TimetableLesson lesson, qint64 now)
{
    applySyncFields(lesson, RecordSync::nextSyncFields(storedSyncRowOf(lesson), now));
    // Changes an existing row only; a local id without a row has no effect. Owner, board and
    // server id are left as stored.
    db_.execute(QStringLiteral("UPDATE timetable_lessons SET weekday = ?, period_local_id = ?, subject = ?, "
                               "classroom = ?, teacher = ?, note = ?, week_rule = ?, week_custom = ?, "
                               "updated_at = ?, deleted_at = NULL, sync_status = ?, sync_version = ? "
                               "WHERE local_id = ?"),
                {SQLiteValue::integer(lesson.weekday.rawValue()), SQLiteValue::text(lesson.periodLocalId),
                 SQLiteValue::text(lesson.subject.code()), SQLiteValue::opt(lesson.classroom),
                 SQLiteValue::opt(lesson.teacher), SQLiteValue::opt(lesson.note),
                 SQLiteValue::text(TimetableWeekRules::rawValue(lesson.weekRule)),
                 SQLiteValue::text(lesson.weekCustom), SQLiteValue::integer(now),
                 SQLiteValue::text(syncStatusCode(lesson.syncStatus)),
                 SQLiteValue::integer(lesson.syncVersion), SQLiteValue::text(lesson.localId)});
}

void TimetableStore::clearAllLessons(bool notifyChange)
{
    const TimetableBoard board = currentBoard();
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        // Lessons that were never synced are removed first. If the marking below ran before this,
        // they would become pending_delete, no longer match this condition and stay behind as
        // rows.
        db_.execute(
            QStringLiteral("DELETE FROM timetable_lessons "
                           "WHERE board_local_id = ? AND sync_status = ? AND server_id IS NULL"),
            {SQLiteValue::text(board.localId), SQLiteValue::text(syncStatusCode(SyncStatus::PendingCreate))});
        // Rows already marked are skipped, so their deletion time and version do not change again.
        db_.execute(
            QStringLiteral("UPDATE timetable_lessons SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                           "sync_version = sync_version + 1 WHERE board_local_id = ? AND deleted_at IS NULL"),
            {SQLiteValue::integer(now), SQLiteValue::integer(now),
             SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(board.localId)});
    });
    if (notifyChange) {
        StoreNotifications::post(StoreNotifications::timetableDidChange);
    }
}

TimetableSnapshot TimetableStore::loadSnapshot(const QString& boardId)
{
    ensureReady();
    // The search through listBoards() is what limits the snapshot to live boards of the current
    // class; the period and lesson queries below go by board id alone.
    for (const TimetableBoard& board : listBoards()) {
        if (board.localId == boardId) {
            TimetableSnapshot snapshot;
            snapshot.board = board;
            snapshot.settings = board.settings();
            snapshot.periods = listPeriods(boardId);
            snapshot.allLessons = listLessons(boardId);
            return snapshot;
        }
    }
    throw TimetableStoreError(TimetableStoreError::Case::NotFound);
}

TimetableSnapshot TimetableStore::loadPersonalSnapshot()
{
    ensureReady();
    // Takes the first personal board in list order and leaves the reading to loadSnapshot(), so
    // both snapshots are put together the same way.
    for (const TimetableBoard& board : listBoards()) {
        if (board.kind == TimetableBoardKind::Personal) {
            return loadSnapshot(board.localId);
        }
    }
    throw TimetableStoreError::invalid(QStringLiteral("还没有个人课表"));
}
