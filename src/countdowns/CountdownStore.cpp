/*
 * Reads and writes the countdowns of the current class in the countdown_records table. Edits, pin
 * changes and imported birthdays all end in save, which cleans and checks the record, derives its
 * sync fields from the stored row and posts the change notice; deletion takes its own path. The
 * list query hides deleted rows while load does not, so code that loads by id has to look at the
 * deletion mark itself where it matters.
 */
#include "countdowns/CountdownStore.h"

#include "countdowns/CountdownShownTitles.h"
#include "countdowns/CountdownStoreError.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/LinkedStudentIds.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentBirthday.h"
#include "storage/StudentDateFormat.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

#include <QSet>
#include <algorithm>

namespace {

// upsert binds its values by position to the columns named here, so a column added, removed or
// moved in this table needs the same change there, with the bookkeeping columns kept last.
const RecordColumns<CountdownRecord>& countdownRecordTable()
{
    using C = CountdownRecord;
    static const RecordColumns<C> table(QStringLiteral("countdown_records"),
                                        {{"local_id", &C::localId},
                                         {"owner_user_id", &C::ownerUserId},
                                         {"title", &C::title},
                                         {"kind", &C::kind, CountdownKind::Other},
                                         {"target_date", &C::targetDate},
                                         {"repeats_yearly", &C::repeatsYearly},
                                         {"pinned", &C::pinned},
                                         {"note", &C::note},
                                         {"student_local_id", &C::studentLocalId},
                                         RecordBookkeeping{}});
    return table;
}

// Upcoming (0), passed (1), unreadable (2), then the day count inside each group.
std::pair<int, qint64> listRank(const CountdownRecord& record)
{
    const std::optional<qint64> days = record.daysRemaining();
    if (!days) {
        return {2, 0};
    }
    // A passed day's count is negated so that smaller still means nearer: 3 days ahead gives {0,
    // 3}, today {0, 0}, yesterday {1, 1} and ten days ago {1, 10}.
    return *days >= 0 ? std::pair{0, *days} : std::pair{1, -*days};
}

void postCountdownDidChange()
{
    StoreNotifications::post(StoreNotifications::countdownDidChange);
}

} // namespace

QList<CountdownRecord> CountdownStore::list()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QList<CountdownRecord> records = countdownRecordTable().list(
        QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL"), {SQLiteValue::text(classId)});
    // The pin outweighs the date, so a pinned passed countdown stands above an unpinned one due
    // today; records equal in both keep the query's order.
    std::stable_sort(records.begin(), records.end(), [](const CountdownRecord& a, const CountdownRecord& b) {
        if (a.pinned != b.pinned) {
            return a.pinned;
        }
        return listRank(a) < listRank(b);
    });
    return records;
}

std::optional<CountdownRecord> CountdownStore::nearestUpcoming()
{
    // The first upcoming record in list order wins, which puts pins before nearness: one pinned 30
    // days ahead is chosen over an unpinned one 2 days ahead.
    for (const CountdownRecord& record : list()) {
        if (record.isUpcoming()) {
            return record;
        }
    }
    return std::nullopt;
}

QString CountdownStore::bannerSubtitle()
{
    // A std::exception from the class lookup, the query or the title lookup ends in the same hint
    // as having no upcoming countdown.
    try {
        if (const std::optional<CountdownRecord> record = nearestUpcoming()) {
            // A birthday of a shared name says whose comes next, as the list does.
            const QString title =
                CountdownShownTitles::ofCurrentClass({*record}).value(record->localId, record->title);
            return title + QStringLiteral("  ") + record->statusText();
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("记下考试、开学和节日，首页就能看到还剩几天");
}

std::optional<CountdownRecord> CountdownStore::load(const QString& localId)
{
    return countdownRecordTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

void CountdownStore::upsert(const CountdownRecord& record)
{
    SQLiteDatabase::shared().execute(
        RecordSync::upsertSql(QStringLiteral("countdown_records"), countdownRecordTable().columns(),
                              {QStringLiteral("owner_user_id")}),
        withRecordTail({SQLiteValue::text(record.localId), SQLiteValue::text(record.ownerUserId),
                        SQLiteValue::text(record.title), SQLiteValue::text(storedCode(record.kind)),
                        SQLiteValue::text(record.targetDate),
                        SQLiteValue::integer(record.repeatsYearly ? 1 : 0),
                        SQLiteValue::integer(record.pinned ? 1 : 0), SQLiteValue::opt(record.note),
                        SQLiteValue::opt(record.studentLocalId)},
                       record));
}

void CountdownStore::save(CountdownRecord record)
{
    // The current class replaces whatever owner the caller set.
    record.ownerUserId = ClassStore::shared().requireCurrentClassId();
    record.title = TextCleanup::cleanedName(record.title);
    if (record.title.isEmpty()) {
        throw CountdownStoreError::invalid(QStringLiteral("请填写名称，例如：期末考试"));
    }
    if (!StudentDateFormat::parseDay(record.targetDate).isValid()) {
        throw CountdownStoreError::invalid(QStringLiteral("请选择日期"));
    }
    record.note = TextCleanup::nonempty(record.note.value_or(QString()));
    record.studentLocalId = TextCleanup::nonempty(record.studentLocalId.value_or(QString()));
    // The stored row is read in the same transaction that replaces it, so the next sync fields
    // follow from the row being overwritten; a new id has none to follow.
    SQLiteDatabase::shared().transaction([&] {
        const std::optional<CountdownRecord> stored = load(record.localId);
        applySyncFields(record, RecordSync::nextSyncFields(storedSyncRowIfAny(stored), Clock::nowMs()));
        upsert(record);
        postCountdownDidChange();
    });
}

void CountdownStore::togglePinned(const QString& localId)
{
    // save opens its own transaction inside this one, so transaction must allow nesting. It also
    // checks the whole record again: title and date must pass for the pin to change.
    SQLiteDatabase::shared().transaction([&] {
        std::optional<CountdownRecord> record = load(localId);
        if (!record || record->deletedAt) {
            throw CountdownStoreError::notFound();
        }
        record->pinned = !record->pinned;
        save(*record);
    });
}

void CountdownStore::deleteRecord(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    SQLiteDatabase::shared().transaction([&] {
        const std::optional<CountdownRecord> stored = load(localId);
        // An unknown id is no error: nothing changes and no notice goes out.
        if (!stored) {
            return;
        }
        RecordSync::deleteOrMarkInClass(QStringLiteral("countdown_records"), localId, classId, stored->syncStatus,
                                        Clock::nowMs());
        postCountdownDidChange();
    });
}

CountdownStore::BirthdayImport CountdownStore::importStudentBirthdays()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Only birthday countdowns count as a link. Deleted ones are not in list(), so a student whose
    // birthday countdown was deleted gets a new one here.
    QSet<QString> linked;
    for (const CountdownRecord& record : list()) {
        if (record.kind == CountdownKind::Birthday) {
            for (const QString& id : LinkedStudentIds::parse(record.studentLocalId)) {
                linked.insert(id);
            }
        }
    }
    BirthdayImport result;
    // The counts cover only students without a link: of three with birthdays, one linked and one
    // with an unreadable day, written and skipped both end at 1.
    SQLiteDatabase::shared().transaction([&] {
        for (const StudentBirthday& student : StudentStore::shared().listBirthdays()) {
            if (linked.contains(student.localId)) {
                continue;
            }
            // One unreadable birthday must not stop the others.
            if (!StudentDateFormat::parseDay(student.birthday).isValid()) {
                ++result.skipped;
                continue;
            }
            CountdownRecord record = CountdownRecord::blank(classId, CountdownKind::Birthday);
            record.title = student.name + QStringLiteral("的生日");
            record.targetDate = student.birthday;
            record.repeatsYearly = true;
            record.studentLocalId = student.localId;
            save(record);
            ++result.written;
        }
    });
    return result;
}
