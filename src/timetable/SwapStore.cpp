/*
 * Stores the lesson-swap records of a class and, on request, writes a swap into the weekly
 * timetable. save() validates the record, merges it with the stored row, and then in one
 * transaction reads the slot labels, changes the timetable and writes the row. The labels have to
 * be read before the timetable changes, or they would describe the lessons after the swap. Saving
 * and deleting both announce a change of the records and of the timetable, which makes open views
 * read again.
 */
#include "timetable/SwapStore.h"

#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "timetable/SwapAssist.h"
#include "timetable/SwapStoreError.h"
#include "timetable/TimetableStore.h"

#include <algorithm>

namespace {

// A kind code that is not known reads as Swap, so the row still loads.
void readSwapKind(SwapChange& change, const SQLiteRow& row, int column)
{
    change.kind = SwapKinds::fromRawValue(row.text(column)).value_or(SwapKind::Swap);
}

// A blank cover subject is none.
void readCoverSubject(SwapChange& change, const SQLiteRow& row, int column)
{
    if (const std::optional<QString> code = TextCleanup::nonempty(row.text(column))) {
        change.coverSubject = Subject(*code);
    }
}

const RecordColumns<SwapChange>& swapChangeTable()
{
    using S = SwapChange;
    // The order of the columns matters: upsert() binds its values by position in this same order,
    // with the bookkeeping fields between applied_weekly_at and the two labels. A new column must
    // go into both places at the same position.
    static const RecordColumns<S> table(QStringLiteral("swap_changes"),
                                        {{"local_id", &S::localId},
                                         {"owner_user_id", &S::ownerUserId},
                                         {"kind", readSwapKind},
                                         {"from_date", &S::fromDate},
                                         {"from_period_id", &S::fromPeriodId},
                                         {"to_date", &S::toDate},
                                         {"to_period_id", &S::toPeriodId},
                                         {"cover_subject", readCoverSubject},
                                         {"cover_teacher", &S::coverTeacher},
                                         {"reason", &S::reason},
                                         {"applied_weekly_at", &S::appliedWeeklyAt},
                                         RecordBookkeeping{},
                                         {"from_label", &S::fromLabel},
                                         {"to_label", &S::toLabel}});
    return table;
}

// Both go out after each save or deletion, whether or not the weekly timetable was written.
void postChanges()
{
    StoreNotifications::post(StoreNotifications::swapDidChange);
    StoreNotifications::post(StoreNotifications::timetableDidChange);
}

// Sunday is open only on a board of seven weekdays; if the board cannot be read, Sunday counts as
// closed.
bool sundayAllowed()
{
    try {
        return TimetableStore::shared().currentBoard().weekdayCount >= 7;
    } catch (const KivoraError&) {
        return false;
    }
}

// A day from which no weekday can be read is closed too, whatever allowSunday says.
bool isOpenDay(const QString& day, bool allowSunday)
{
    const std::optional<TimetableWeekday> weekday = TimetableWeekday::from(day);
    return weekday && (allowSunday || *weekday != TimetableWeekday::Sunday);
}

} // namespace

// The newest from date comes first, and among equal dates the record edited last. Rows marked as
// deleted are left out.
QList<SwapChange> SwapStore::list()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    return db_.query(swapChangeTable().select(QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                                                             "ORDER BY from_date DESC, updated_at DESC")),
                     {SQLiteValue::text(classId)}, swapChangeTable());
}

// Looks by id alone, so it also returns records marked as deleted and those of another class.
// save() therefore checks deletedAt itself.
std::optional<SwapChange> SwapStore::load(const QString& localId)
{
    return swapChangeTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

// Returns a cleaned copy or throws at the first problem, which means that faults in the from slot
// are reported before those in the target. Values the kind has no use for are dropped: a Move
// turned into a Cover loses its target date and period, and a Cover turned into a Cancel loses its
// subject and teacher.
SwapChange SwapStore::validated(SwapChange change)
{
    if (change.fromDate.isEmpty()) {
        throw SwapStoreError::invalid(QStringLiteral("请选择原课日期"));
    }
    if (change.fromPeriodId.isEmpty()) {
        throw SwapStoreError::invalid(QStringLiteral("请选择原课节次"));
    }
    // Read once, so that the from day and the target day are judged by the same board.
    const bool allowSunday = sundayAllowed();
    if (!isOpenDay(change.fromDate, allowSunday)) {
        throw SwapStoreError::invalid(QStringLiteral("周日没有排课，请改选工作日"));
    }
    if (!change.needsTarget()) {
        change.toDate.reset();
        change.toPeriodId.reset();
    } else {
        const QString toDate = change.toDate.value_or(QString()).trimmed();
        if (toDate.isEmpty()) {
            throw SwapStoreError::invalid(QStringLiteral("请选择目标日期"));
        }
        change.toDate = toDate;
        if (!isOpenDay(toDate, allowSunday)) {
            throw SwapStoreError::invalid(QStringLiteral("目标日期是周日，请改选工作日"));
        }
        if (change.toPeriodId.value_or(QString()).isEmpty()) {
            throw SwapStoreError::invalid(QStringLiteral("请选择目标节次"));
        }
        // Only the same date with the same period is refused; the second period of today against
        // the second period of tomorrow passes.
        if (toDate == change.fromDate && change.toPeriodId == change.fromPeriodId) {
            throw SwapStoreError::invalid(QStringLiteral("请选择两个不同的节次"));
        }
    }
    if (change.kind == SwapKind::Cover) {
        // A name with nothing left after cleaning is stored as none, not as an empty text.
        change.coverTeacher =
            TextCleanup::nonempty(TextCleanup::cleanedName(change.coverTeacher.value_or(QString())));
    } else {
        change.coverSubject.reset();
        change.coverTeacher.reset();
    }
    change.reason = TextCleanup::nonempty(change.reason.value_or(QString()));
    return change;
}

// Works on its own copy and sets the owner, the times and the sync fields itself, so whatever the
// caller put there is overwritten. The id decides between an edit and a new record: an id with a
// live row updates that row, and an unknown or deleted one starts as a new record.
void SwapStore::save(SwapChange change, bool applyWeekly)
{
    change = validated(change);
    change.ownerUserId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    const std::optional<SwapChange> stored = load(change.localId);
    if (stored && !stored->deletedAt) {
        change.createdAt = stored->createdAt;
        // A record still waiting to be created stays so after an edit, because an update would
        // refer to something not yet created elsewhere. Any other status becomes PendingUpdate,
        // and the version goes up by one, from 3 to 4 for example.
        change.syncStatus = stored->syncStatus == SyncStatus::PendingCreate ? SyncStatus::PendingCreate
                                                                            : SyncStatus::PendingUpdate;
        change.syncVersion = stored->syncVersion + 1;
        change.appliedWeeklyAt = stored->appliedWeeklyAt;
        // This has to come before labelSlots(), which fills in only the labels that are missing.
        change.keepLabelsOf(*stored);
    } else {
        // A revived record starts over; the row keeps its first creation time.
        change.createdAt = now;
        change.syncStatus = SyncStatus::PendingCreate;
        change.syncVersion = 1;
        change.fromLabel.reset();
        change.toLabel.reset();
    }
    change.updatedAt = now;
    change.deletedAt.reset();
    // The timetable change and the record stand or fall together, so a retry
    // never swaps the slots back.
    db_.transaction([&] {
        labelSlots(change);
        // When the timetable is not to be written, appliedWeeklyAt keeps the time of an earlier
        // write, if there was one.
        if (applyWeekly) {
            applyToWeekly(change);
            change.appliedWeeklyAt = now;
        }
        upsert(change);
        postChanges();
    });
}

// Reads only the missing labels, so one kept from the stored record outlives later changes to the
// timetable. If an edit moves just the target, toLabel is read anew and fromLabel stays as it was.
void SwapStore::labelSlots(SwapChange& change)
{
    // A kind without a target is complete with fromLabel alone, and then no snapshot has to be
    // loaded.
    if (change.fromLabel && (change.toLabel || !change.needsTarget())) {
        return;
    }
    std::optional<TimetableSnapshot> snapshot;
    try {
        TimetableStore& timetable = TimetableStore::shared();
        snapshot = timetable.loadSnapshot(timetable.currentBoard().localId);
    } catch (const KivoraError&) {
        // Without a timetable the texts are read live, as before.
        return;
    }
    if (!change.fromLabel) {
        change.fromLabel = SwapAssist::slotLabel(change.fromDate, change.fromPeriodId, *snapshot);
    }
    if (change.needsTarget() && !change.toLabel) {
        // validated() has already required the target date and period, so coming from save() the
        // fallbacks to the from slot are not used.
        change.toLabel = SwapAssist::slotLabel(change.toDate.value_or(change.fromDate),
                                               change.toPeriodId.value_or(change.fromPeriodId), *snapshot);
    }
}

// Its own checks throw before anything in the timetable is changed. Because save() calls it inside
// the transaction, a throw here also keeps the record from being written.
void SwapStore::applyToWeekly(const SwapChange& change)
{
    // The weekly timetable knows weekdays, not dates: a swap dated on a Tuesday changes the
    // Tuesday slot itself and not just that one day.
    const std::optional<TimetableWeekday> fromDay = TimetableWeekday::from(change.fromDate);
    if (!fromDay) {
        throw SwapStoreError::invalid(QStringLiteral("原课日期无法对应周课表"));
    }
    TimetableStore& timetable = TimetableStore::shared();
    if (!change.needsTarget()) {
        // The lesson of the from day's own teaching week, not merely the first of the slot.
        const TimetableSnapshot snapshot = timetable.loadSnapshot(timetable.currentBoard().localId);
        const std::optional<TimetableLesson> lesson = snapshot.activeLesson(
            *fromDay, change.fromPeriodId, StudentDateFormat::parseDay(change.fromDate));
        if (change.kind == SwapKind::Cover) {
            if (!lesson) {
                throw SwapStoreError::invalid(QStringLiteral("这一节在周课表里是空堂，无法代课写入"));
            }
            // Starting from a copy of the lesson keeps its id and its other fields. Without a
            // cover subject the lesson keeps its own subject, but the teacher is replaced either
            // way, so a Cover without a teacher name leaves the lesson with none.
            TimetableLesson covered = *lesson;
            if (change.coverSubject) {
                covered.subject = *change.coverSubject;
            }
            covered.teacher = change.coverTeacher;
            timetable.saveLesson(covered, true);
        } else {
            if (!lesson) {
                throw SwapStoreError::invalid(QStringLiteral("这一节在周课表里是空堂，没有可停的课"));
            }
            // Only Cancel gets here, since Swap and Move have a target and Cover is handled above.
            timetable.deleteLesson(lesson->localId);
        }
        return;
    }
    const std::optional<TimetableWeekday> toDay = TimetableWeekday::from(change.toDate.value_or(QString()));
    if (!change.toDate || !change.toPeriodId || !toDay) {
        throw SwapStoreError::invalid(QStringLiteral("请填完整目标节次"));
    }
    // Move and Swap share swapSlots(); what sets a Move apart is that its target slot must be
    // empty.
    if (change.kind == SwapKind::Move && !timetable.lessonsAt(*toDay, *change.toPeriodId).isEmpty()) {
        throw SwapStoreError::invalid(QStringLiteral("目标节次已有课。要互换请改用「对调」，或改选空堂"));
    }
    timetable.swapSlots(*fromDay, change.fromPeriodId, *toDay, *change.toPeriodId);
}

void SwapStore::upsert(const SwapChange& change)
{
    // The statement depends only on the table and its columns, so one text serves each call.
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("swap_changes"), swapChangeTable().columns(), {QStringLiteral("owner_user_id")});
    // Optional fields without a value are bound as NULL, which keeps "none" apart from an empty
    // text.
    const SQLiteBinds binds{
        SQLiteValue::exactText(change.localId),
        SQLiteValue::exactText(change.ownerUserId),
        SQLiteValue::exactText(SwapKinds::rawValue(change.kind)),
        SQLiteValue::exactText(change.fromDate),
        SQLiteValue::exactText(change.fromPeriodId),
        change.toDate ? SQLiteValue::exactText(*change.toDate) : SQLiteValue::null(),
        change.toPeriodId ? SQLiteValue::exactText(*change.toPeriodId) : SQLiteValue::null(),
        change.coverSubject ? SQLiteValue::exactText(change.coverSubject->code()) : SQLiteValue::null(),
        change.coverTeacher ? SQLiteValue::exactText(*change.coverTeacher) : SQLiteValue::null(),
        change.reason ? SQLiteValue::exactText(*change.reason) : SQLiteValue::null(),
        change.appliedWeeklyAt ? SQLiteValue::integer(*change.appliedWeeklyAt) : SQLiteValue::null()};
    // The labels must follow the bookkeeping values, as they do in swapChangeTable(); added any
    // earlier, they would shift the values after them into the wrong columns.
    SQLiteBinds all = withRecordTail(binds, change);
    all.push_back(change.fromLabel ? SQLiteValue::exactText(*change.fromLabel) : SQLiteValue::null());
    all.push_back(change.toLabel ? SQLiteValue::exactText(*change.toLabel) : SQLiteValue::null());
    db_.execute(sql, all);
}

// An id without a row is ignored and posts nothing. The stored sync status goes along so that
// RecordSync can choose between removing the row and marking it. An earlier write into the weekly
// timetable is not taken back.
void SwapStore::deleteChange(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const std::optional<SwapChange> stored = load(localId);
    if (!stored) {
        return;
    }
    const qint64 now = RecordSync::nowMs();
    db_.transaction([&] {
        RecordSync::deleteOrMarkInClass(QStringLiteral("swap_changes"), localId, classId, stored->syncStatus,
                                        now);
        postChanges();
    });
}

// Today's records take precedence: with two today and three later, the text speaks of 2. Only if
// none falls on today are the later ones counted, so that second number never includes a record of
// today.
QString SwapStore::bannerSubtitle()
{
    static const QString fallback = QStringLiteral("对调、代课、挪课、停课，一键生成通知发给家长");
    const QString day = StudentDateFormat::day(Clock::today());
    QList<SwapChange> changes;
    // A failed read ends in the general text, so the banner has something to show even without a
    // current class or a readable table.
    try {
        changes = list();
    } catch (const std::exception&) {
        return fallback;
    }
    const auto todays =
        std::count_if(changes.begin(), changes.end(), [&day](const SwapChange& c) { return c.fallsOn(day); });
    if (todays > 0) {
        return QStringLiteral("今天有 %1 条调课，点开可复制通知").arg(todays);
    }
    const auto upcoming = std::count_if(changes.begin(), changes.end(),
                                        [&day](const SwapChange& c) { return c.isDueFrom(day); });
    if (upcoming > 0) {
        return QStringLiteral("还有 %1 条未到期的调课安排").arg(upcoming);
    }
    return fallback;
}
