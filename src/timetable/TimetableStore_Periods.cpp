// The periods of the current board: the twelve defaults, adding, placing,
// editing with the shift of later periods, deleting and restoring.
#include "storage/ClassStore.h"
#include "storage/ClockTime.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"
#include "timetable/TimetableRows.h"
#include "timetable/TimetableStore.h"
#include "timetable/TimetableStoreError.h"

#include <algorithm>

namespace {

// One row of the default day. Times are kept as the same HH:mm text that the period rows store.
struct DefaultPeriod {
    const char* title;
    const char* start;
    const char* end;
};

// The position in this table becomes the sort order, 1 to 12, so the entries have to stay in the
// order of the day. Neighbours may touch, as at 08:00, but do not overlap. Times need their
// leading zero, since validatePeriod() and the shift compare them as text.
constexpr DefaultPeriod defaultPeriods[] = {
    {"早读", "07:30", "08:00"},  {"第1节", "08:00", "08:40"}, {"第2节", "08:50", "09:30"},
    {"第3节", "09:50", "10:30"}, {"第4节", "10:40", "11:20"}, {"午餐", "11:20", "12:00"},
    {"午休", "12:00", "14:00"},  {"第5节", "14:00", "14:40"}, {"第6节", "14:50", "15:30"},
    {"第7节", "15:40", "16:20"}, {"第8节", "16:30", "17:10"}, {"课后延时", "17:10", "18:00"},
};

// Conditions passed here need no deleted_at filter as those for lessons do: deleting a period in
// this class removes its row.
QString periodSelect(const QString& condition)
{
    return QStringLiteral("SELECT %1 FROM timetable_periods WHERE %2")
        .arg(TimetableRows::periodTable().selectList(), condition);
}

QStringList idsOf(const QList<TimetablePeriod>& periods)
{
    QStringList ids;
    for (const TimetablePeriod& period : periods) {
        ids.append(period.localId);
    }
    return ids;
}

} // namespace

// Adds the twelve periods without looking at what the board already holds, so the caller has to
// pass a new or emptied board and open the transaction around it.
void TimetableStore::insertDefaultPeriodsLocked(const QString& owner, const QString& boardId, qint64 now)
{
    int sortOrder = 0;
    for (const DefaultPeriod& entry : defaultPeriods) {
        TimetablePeriod period;
        period.localId = RecordSync::newLocalId();
        period.ownerUserId = owner;
        period.boardLocalId = boardId;
        // Counted up before use, so the first period gets 1, the same start that reordering and
        // renumbering use.
        period.sortOrder = ++sortOrder;
        // The titles are Chinese and need decoding from UTF-8; the times are plain ASCII, for
        // which Latin-1 is enough.
        period.title = QString::fromUtf8(entry.title);
        period.startTime = QString::fromLatin1(entry.start);
        period.endTime = QString::fromLatin1(entry.end);
        period.createdAt = now;
        period.updatedAt = now;
        TimetableRows::insertPeriod(period);
    }
}

QList<TimetablePeriod> TimetableStore::listPeriods(const QString& boardId)
{
    ensureReady();
    return periodsOf(boardId);
}

// Leaves out ensureReady(), so it can be called within the transactions that reorder and renumber.
QList<TimetablePeriod> TimetableStore::periodsOf(const QString& boardId)
{
    return db_.query(periodSelect(QStringLiteral("board_local_id = ? ORDER BY sort_order ASC")),
                     {SQLiteValue::text(boardId)}, TimetableRows::periodTable());
}

// Finds a period on whatever board it belongs to; saveLesson() compares the board itself before it
// accepts the slot.
std::optional<TimetablePeriod> TimetableStore::period(const QString& localId)
{
    const QList<TimetablePeriod> periods =
        db_.query(periodSelect(QStringLiteral("local_id = ?")), {SQLiteValue::text(localId)},
                  TimetableRows::periodTable());
    return periods.isEmpty() ? std::nullopt : std::optional(periods.first());
}

void TimetableStore::validatePeriod(const QString& title, const QString& startTime, const QString& endTime)
{
    if (TextCleanup::cleanedName(title).isEmpty()) {
        throw TimetableStoreError::invalid(QStringLiteral("请填写节次名称"));
    }
    if (!ClockTime::isValid(startTime) || !ClockTime::isValid(endTime)) {
        throw TimetableStoreError::invalid(QStringLiteral("时间格式需为 08:00"));
    }
    // Compared as text, which follows the clock only for times with a leading zero: "08:50" sorts
    // before "10:00", "9:50" would not. The format check therefore has to come first. Equal times
    // are refused too, so a period has at least one minute.
    if (!(startTime < endTime)) {
        throw TimetableStoreError::invalid(QStringLiteral("结束时间需晚于开始时间"));
    }
}

// Works for a new id as well as for one already in the list. Taking the id out first means the
// position is looked up in the list without it: moving A behind C in A, B, C, D leaves B, C, D,
// finds C at 1, inserts at 2 and gives B, C, A, D.
QStringList TimetableStore::orderedIdsAfterPlace(const QStringList& existingIds, const QString& placeId,
                                                 const QString& insertAfterLocalId)
{
    QStringList rest = existingIds;
    rest.removeAll(placeId);
    if (insertAfterLocalId == placeAtStart) {
        rest.prepend(placeId);
        return rest;
    }
    // An empty token, an unknown id and the placed id itself, which was just taken out, all end as
    // -1 and put the period last.
    const qsizetype after = insertAfterLocalId.isEmpty() ? -1 : rest.indexOf(insertAfterLocalId);
    if (after >= 0) {
        rest.insert(after + 1, placeId);
    } else {
        rest.append(placeId);
    }
    return rest;
}

void TimetableStore::addPeriod(const QString& title, const QString& startTime, const QString& endTime,
                               const QString& insertAfterLocalId, quint32 colorHex)
{
    validatePeriod(title, startTime, endTime);
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const TimetableBoard board = currentBoard();
    const QList<TimetablePeriod> existing = listPeriods(board.localId);
    TimetablePeriod period;
    period.localId = RecordSync::newLocalId();
    period.ownerUserId = owner;
    period.boardLocalId = board.localId;
    // Only a provisional place at the end; reorderPeriods() below gives the whole board its final
    // numbers.
    period.sortOrder = int(existing.size()) + 1;
    period.title = TextCleanup::cleanedName(title);
    period.startTime = startTime;
    period.endTime = endTime;
    period.colorHex = colorHex;
    period.createdAt = RecordSync::nowMs();
    period.updatedAt = period.createdAt;
    // The row has to exist before the reordering, which refuses a list that differs from the
    // stored periods. The list in existing was read earlier and lacks the new id;
    // orderedIdsAfterPlace() adds it.
    TimetableRows::insertPeriod(period);
    // Also posts the change, so no notification is needed here.
    reorderPeriods(orderedIdsAfterPlace(idsOf(existing), period.localId, insertAfterLocalId));
}

void TimetableStore::reorderPeriods(const QStringList& orderedLocalIds)
{
    // An empty list asks for nothing: it returns without a check, a write or a notification.
    if (orderedLocalIds.isEmpty()) {
        return;
    }
    const TimetableBoard board = currentBoard();
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        const QStringList stored = idsOf(periodsOf(board.localId));
        // The caller has to pass the full list of the board, not just the part that moved. With A,
        // B, C stored, both A, B and A, B, D are refused as out of date. The comparison sits
        // inside the transaction so that it and the updates work on the same state.
        const bool sameSet = stored.size() == orderedLocalIds.size() &&
                             std::all_of(orderedLocalIds.begin(), orderedLocalIds.end(),
                                         [&stored](const QString& id) { return stored.contains(id); });
        if (!sameSet) {
            throw TimetableStoreError::invalid(QStringLiteral("节次列表已变化，请刷新后再试"));
        }
        for (qsizetype index = 0; index < orderedLocalIds.size(); ++index) {
            // The board is part of the condition, so no row of another board can be renumbered.
            db_.execute(QStringLiteral("UPDATE timetable_periods SET sort_order = ?, updated_at = ? "
                                       "WHERE local_id = ? AND board_local_id = ?"),
                        {SQLiteValue::integer(index + 1), SQLiteValue::integer(now),
                         SQLiteValue::text(orderedLocalIds[index]), SQLiteValue::text(board.localId)});
        }
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

void TimetableStore::movePeriod(const QString& localId, const QString& insertAfterLocalId)
{
    const TimetableBoard board = currentBoard();
    const QStringList ids = idsOf(listPeriods(board.localId));
    // Without this check an unknown id would be added to the list by orderedIdsAfterPlace(), and
    // the reordering would then report a changed list instead of a missing period.
    if (!ids.contains(localId)) {
        throw TimetableStoreError::invalid(QStringLiteral("节次不存在或已删除"));
    }
    reorderPeriods(orderedIdsAfterPlace(ids, localId, insertAfterLocalId));
}

void TimetableStore::updatePeriod(const TimetablePeriod& period, int shiftFollowingByMinutes)
{
    validatePeriod(period.title, period.startTime, period.endTime);
    const TimetableBoard board = currentBoard();
    const qint64 now = RecordSync::nowMs();
    // The check, the edit and the shift share one transaction, because a later period that can't
    // be shifted must not leave the edit standing alone.
    db_.transaction([&] {
        // A period of another board would leave this one's periods shifted
        // behind an edit that never happened.
        const bool onBoard = !db_.query(QStringLiteral("SELECT 1 FROM timetable_periods "
                                                       "WHERE local_id = ? AND board_local_id = ?"),
                                        {SQLiteValue::text(period.localId), SQLiteValue::text(board.localId)},
                                        mapFirstColumnInt)
                                  .isEmpty();
        if (!onBoard) {
            throw TimetableStoreError::invalid(QStringLiteral("节次不存在或已删除"));
        }
        // sort_order is not written here; a period changes its place only through reordering.
        db_.execute(QStringLiteral("UPDATE timetable_periods SET title = ?, start_time = ?, end_time = ?, "
                                   "color_hex = ?, updated_at = ? WHERE local_id = ? AND board_local_id = ?"),
                    {SQLiteValue::exactText(TextCleanup::cleanedName(period.title)),
                     SQLiteValue::exactText(period.startTime), SQLiteValue::exactText(period.endTime),
                     SQLiteValue::integer(period.colorHex), SQLiteValue::integer(now),
                     SQLiteValue::text(period.localId), SQLiteValue::text(board.localId)});
        if (shiftFollowingByMinutes != 0) {
            // Where "later" begins is taken from the passed period, not from its stored row, so
            // the caller has to hand in a period with its current sort order.
            shiftFollowingLocked(board.localId, period.sortOrder, shiftFollowingByMinutes, now);
        }
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

// Moves start and end of each later period by the same amount, so lengths and gaps are kept unless
// the clamp takes effect: with 10 minutes, 08:50 to 09:30 becomes 09:00 to 09:40. Runs in the
// caller's transaction, and the first period that can't be moved ends it with an error naming the
// reason.
void TimetableStore::shiftFollowingLocked(const QString& boardId, int afterSortOrder, int minutes, qint64 now)
{
    const QList<TimetablePeriod> later = db_.query(
        periodSelect(QStringLiteral("board_local_id = ? AND sort_order > ? ORDER BY sort_order ASC")),
        {SQLiteValue::text(boardId), SQLiteValue::integer(afterSortOrder)}, TimetableRows::periodTable());
    for (const TimetablePeriod& next : later) {
        const std::optional<int> start = ClockTime::minutesSinceMidnight(next.startTime);
        const std::optional<int> end = ClockTime::minutesSinceMidnight(next.endTime);
        if (!start || !end) {
            throw TimetableStoreError::invalid(QStringLiteral("后续节次时间无法顺延，请检查时间格式"));
        }
        // Clamped, never wrapped past midnight.
        const QString newStart = ClockTime::format(std::clamp(*start + minutes, 0, 1439));
        const QString newEnd = ClockTime::format(std::clamp(*end + minutes, 0, 1439));
        // The clamp can push both ends onto the same minute: 23:10 to 23:50 shifted by 60 gives
        // 23:59 twice. Such a period would have no length and is refused.
        if (!(newStart < newEnd)) {
            throw TimetableStoreError::invalid(
                QStringLiteral("顺延后「") + next.title +
                QStringLiteral("」结束时间不晚于开始时间，请先调整该节或减小偏移"));
        }
        db_.execute(
            QStringLiteral("UPDATE timetable_periods SET start_time = ?, end_time = ?, updated_at = ? "
                           "WHERE local_id = ?"),
            {SQLiteValue::exactText(newStart), SQLiteValue::exactText(newEnd), SQLiteValue::integer(now),
             SQLiteValue::text(next.localId)});
    }
}

void TimetableStore::deletePeriod(const QString& localId)
{
    const TimetableBoard board = currentBoard();
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        const SQLiteBinds binds{SQLiteValue::text(localId), SQLiteValue::text(board.localId)};
        // The lessons go together with their period, since without it no row of the grid could
        // show them. Both statements bind the same two values, so the order of period id and board
        // id has to match in both.
        db_.execute(
            QStringLiteral("DELETE FROM timetable_lessons WHERE period_local_id = ? AND board_local_id = ?"),
            binds);
        db_.execute(QStringLiteral("DELETE FROM timetable_periods WHERE local_id = ? AND board_local_id = ?"),
                    binds);
        // Closes the gap, so 1, 2, 4 becomes 1, 2, 3. addPeriod() counts on this when it takes the
        // number of periods plus one as the next place.
        renumberPeriodsLocked(board.localId, now);
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

// Keeps the present order and only makes the numbers run from 1 without gaps. The caller provides
// the transaction.
void TimetableStore::renumberPeriodsLocked(const QString& boardId, qint64 now)
{
    const QStringList ids = idsOf(periodsOf(boardId));
    for (qsizetype index = 0; index < ids.size(); ++index) {
        db_.execute(
            QStringLiteral("UPDATE timetable_periods SET sort_order = ?, updated_at = ? WHERE local_id = ?"),
            {SQLiteValue::integer(index + 1), SQLiteValue::integer(now), SQLiteValue::text(ids[index])});
    }
}

void TimetableStore::restoreDefaultPeriods()
{
    const QString owner = ClassStore::shared().requireCurrentClassId();
    const TimetableBoard board = currentBoard();
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        const SQLiteBinds byBoard{SQLiteValue::text(board.localId)};
        // The lessons have to go too: the restored periods get new local ids, even those with the
        // same title and times as before, so no old lesson would find its period again.
        db_.execute(QStringLiteral("DELETE FROM timetable_lessons WHERE board_local_id = ?"), byBoard);
        db_.execute(QStringLiteral("DELETE FROM timetable_periods WHERE board_local_id = ?"), byBoard);
        // The board is empty at this point, as insertDefaultPeriodsLocked() requires; run before
        // the deletes, the new periods would be removed with the old ones.
        insertDefaultPeriodsLocked(owner, board.localId, now);
    });
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}
