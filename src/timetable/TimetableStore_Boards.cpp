// The class's boards: listing, switching, creating, renaming and deleting
// them, and their term settings.
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableRows.h"
#include "timetable/TimetableStore.h"
#include "timetable/TimetableStoreError.h"

#include <algorithm>

namespace {

// Shared by creating and renaming, so both refuse a title that cleaning reduces to nothing and
// both store the cleaned form instead of the raw input.
QString requiredBoardTitle(const QString& title)
{
    const QString trimmed = TextCleanup::cleanedName(title);
    if (trimmed.isEmpty()) {
        throw TimetableStoreError::invalid(QStringLiteral("请填写课表名称"));
    }
    return trimmed;
}

// The update rule of an existing board: raised one version, pending_update
// unless it was never synced.
void stampUpdate(TimetableBoard& board, qint64 now)
{
    // The previous sync state is taken from the board itself, so the caller has to pass a board
    // loaded from the database, not one built by hand.
    applySyncFields(board, RecordSync::nextSyncFields(storedSyncRowOf(board), now));
}

} // namespace

QList<TimetableBoard> TimetableStore::listBoards()
{
    ensureReady();
    // created_at decides between boards that share a sort_order.
    return liveBoards(ClassStore::shared().requireCurrentClassId(),
                      QStringLiteral("sort_order ASC, created_at ASC"));
}

TimetableBoard TimetableStore::currentBoard()
{
    ensureReady();
    const std::optional<TimetableBoard> board =
        loadCurrentBoard(ClassStore::shared().requireCurrentClassId());
    // ensureReady() has just repaired a missing current board, so an empty result here is a real
    // failure and not a normal first start.
    if (!board) {
        throw TimetableStoreError(TimetableStoreError::Case::NotFound);
    }
    return *board;
}

void TimetableStore::switchBoard(const QString& localId)
{
    ensureReady();
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const std::optional<TimetableBoard> board = loadBoard(localId);
    // The lookup goes by id alone, so class and deletion mark are checked here. A board of another
    // class is reported exactly like a missing one.
    if (!board || board->ownerUserId != owner || board->deletedAt) {
        throw TimetableStoreError(TimetableStoreError::Case::NotFound);
    }
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        // The flag is cleared on all live boards of the class, the chosen one included, so this
        // has to run before the update that sets it; the other way round no board would be
        // current. One transaction keeps readers from finding the state in between.
        db_.execute(QStringLiteral("UPDATE timetable_boards SET is_current = 0, updated_at = ? "
                                   "WHERE owner_user_id = ? AND deleted_at IS NULL"),
                    {SQLiteValue::integer(now), SQLiteValue::text(owner)});
        db_.execute(
            QStringLiteral("UPDATE timetable_boards SET is_current = 1, updated_at = ?, sync_status = ?, "
                           "sync_version = sync_version + 1 WHERE local_id = ?"),
            {SQLiteValue::integer(RecordSync::nowMs()),
             SQLiteValue::text(syncStatusCode(SyncStatus::PendingUpdate)), SQLiteValue::text(localId)});
        // The copy loaded before the updates is still good enough here, because switching changes
        // none of the term values being mirrored.
        TimetableRows::mirrorSettings(*board, owner);
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

TimetableBoard TimetableStore::createCustomBoard(const QString& title)
{
    ensureReady();
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const QString trimmed = requiredBoardTitle(title);
    const QList<TimetableBoard> boards = listBoards();
    // A new board goes behind the highest live sort order: boards at 1, 2 and 5 give 6, and the
    // gap at 3 is not refilled. The 2 counts only when the list is empty.
    int sortOrder = 2;
    if (!boards.isEmpty()) {
        sortOrder = std::max_element(boards.begin(), boards.end(),
                                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; })
                        ->sortOrder +
                    1;
    }
    TimetableBoard board;
    board.localId = RecordSync::newLocalId();
    board.ownerUserId = owner;
    board.title = trimmed;
    board.kind = TimetableBoardKind::Custom;
    board.sortOrder = sortOrder;
    board.madeAt(RecordSync::nowMs());
    board.syncStatus = SyncStatus::PendingCreate;
    board.syncVersion = 1;
    try {
        // Copies the term of the board that is current until now, so this has to happen before the
        // new board takes over the flag.
        board.applyTermValues(currentBoard().settings());
    } catch (const KivoraError&) {
        // The new board then starts with the default term.
    }
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        TimetableRows::upsertBoard(board);
        insertDefaultPeriodsLocked(owner, board.localId, now);
        // The clear matches the new board as well, since its row already exists. That is why the
        // flag is set only afterwards, by a second upsert; set in the first one, it would be lost
        // again.
        db_.execute(QStringLiteral("UPDATE timetable_boards SET is_current = 0 "
                                   "WHERE owner_user_id = ? AND deleted_at IS NULL"),
                    {SQLiteValue::text(owner)});
        // Changed on the object and not just in SQL, so the board handed back to the caller agrees
        // with its row.
        board.isCurrent = true;
        board.updatedAt = now;
        TimetableRows::upsertBoard(board);
        TimetableRows::mirrorSettings(board, owner);
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
    return board;
}

void TimetableStore::renameBoard(const QString& localId, const QString& title)
{
    // Checked before the board is loaded, so an empty title is reported as such even when the id
    // is unknown.
    const QString trimmed = requiredBoardTitle(title);
    std::optional<TimetableBoard> board = loadBoard(localId);
    if (!board || board->deletedAt) {
        throw TimetableStoreError(TimetableStoreError::Case::NotFound);
    }
    if (board->ownerUserId != ClassStore::shared().requireCurrentClassId()) {
        throw TimetableStoreError(TimetableStoreError::Case::NotFound);
    }
    board->title = trimmed;
    stampUpdate(*board, RecordSync::nowMs());
    TimetableRows::upsertBoard(*board);
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

void TimetableStore::deleteBoard(const QString& localId)
{
    const std::optional<TimetableBoard> board = loadBoard(localId);
    // Deleting a missing or already deleted board is a silent no-op: no error and no notification.
    if (!board || board->deletedAt) {
        return;
    }
    const QString owner = ClassStore::shared().requireCurrentClassId();
    if (board->ownerUserId != owner) {
        throw TimetableStoreError(TimetableStoreError::Case::NotFound);
    }
    // The two seeded boards have to stay; loadPersonalSnapshot(), for one, fails without a
    // personal board.
    if (board->kind != TimetableBoardKind::Custom) {
        throw TimetableStoreError::invalid(QStringLiteral("班级课表和个人课表不能删除"));
    }
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        const SQLiteBinds byBoard{SQLiteValue::text(localId)};
        // Lessons and periods are removed outright in both cases below; only the board's own row
        // may stay behind as a deletion mark.
        db_.execute(QStringLiteral("DELETE FROM timetable_lessons WHERE board_local_id = ?"), byBoard);
        db_.execute(QStringLiteral("DELETE FROM timetable_periods WHERE board_local_id = ?"), byBoard);
        // The sync state decides whether the row can go at once. Otherwise it stays with
        // deleted_at and pending_delete, so that the deletion can still be synced.
        if (RecordSync::deleteRemovesRow(storedSyncRowOf(*board))) {
            db_.execute(QStringLiteral("DELETE FROM timetable_boards WHERE local_id = ?"), byBoard);
        } else {
            db_.execute(
                QStringLiteral("UPDATE timetable_boards SET deleted_at = ?, updated_at = ?, is_current = 0, "
                               "sync_status = ?, sync_version = sync_version + 1 WHERE local_id = ?"),
                {SQLiteValue::integer(now), SQLiteValue::integer(now),
                 SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)), SQLiteValue::text(localId)});
        }
        // This return leaves only the lambda: the transaction still ends normally and the
        // notification below is still posted.
        if (!board->isCurrent) {
            return;
        }
        // Read after the delete and inside the same transaction, so the removed board can't be
        // chosen as its own successor. The live board with the lowest sort_order becomes current.
        const QList<TimetableBoard> rest = liveBoards(owner, QStringLiteral("sort_order ASC"));
        if (rest.isEmpty()) {
            return;
        }
        db_.execute(
            QStringLiteral("UPDATE timetable_boards SET is_current = 1, updated_at = ? WHERE local_id = ?"),
            {SQLiteValue::integer(now), SQLiteValue::text(rest.first().localId)});
        TimetableRows::mirrorSettings(rest.first(), owner);
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

void TimetableStore::saveSettings(const TimetableSettings& settings)
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    TimetableBoard board = currentBoard();
    TimetableSettings bounded = settings;
    bounded.weekdayCount = std::clamp(settings.weekdayCount, 5, 7);
    // A value below 1 counts as not set and becomes 20, while a value that is too large is only
    // cut: 0 gives 20, 18 stays, 55 gives 40.
    bounded.totalWeeks = settings.totalWeeks < 1 ? 20 : std::clamp(settings.totalWeeks, 1, 40);
    // Limited by the bounded total, not the requested one, so that line has to come first. With 55
    // weeks cut to 40, an override of 45 becomes 40; a negative one becomes 0.
    bounded.currentWeekOverride = std::max(std::min(settings.currentWeekOverride, bounded.totalWeeks), 0);
    // An empty start date is allowed and stored as it is; only a filled one has to parse.
    if (!bounded.termStartDate.isEmpty() && !StudentDateFormat::parseDay(bounded.termStartDate).isValid()) {
        throw TimetableStoreError::invalid(QStringLiteral("开学日格式需为 yyyy-MM-dd"));
    }
    board.applyTermValues(bounded);
    const qint64 now = RecordSync::nowMs();
    stampUpdate(board, now);
    db_.transaction([&] {
        TimetableRows::upsertBoard(board);
        TimetableRows::mirrorSettings(board, owner);
        // With seven days nothing can lie outside the grid. With 5, lessons whose weekday value is
        // above 5 are marked deleted, and raising the count later does not bring them back.
        // Lessons already deleted are left out so they keep their first deletion time.
        if (board.weekdayCount <= 6) {
            db_.execute(QStringLiteral(
                            "UPDATE timetable_lessons SET deleted_at = ?, updated_at = ?, sync_status = ?, "
                            "sync_version = sync_version + 1 "
                            "WHERE board_local_id = ? AND weekday > ? AND deleted_at IS NULL"),
                        {SQLiteValue::integer(now), SQLiteValue::integer(now),
                         SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)),
                         SQLiteValue::text(board.localId), SQLiteValue::integer(board.weekdayCount)});
        }
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

void TimetableStore::saveWeekdayCount(int count)
{
    // Starts from the stored settings and goes through saveSettings(), so the rest of the term is
    // kept and lessons on dropped days are handled there.
    TimetableSettings settings = currentBoard().settings();
    settings.weekdayCount = std::clamp(count, 5, 7);
    saveSettings(settings);
}
