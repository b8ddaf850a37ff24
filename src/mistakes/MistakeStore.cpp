/*
 * Stores the mistake records of the current class in SQLite and keeps their photo files and sync
 * fields in step. Reads go through one column table, and both save and toggleMastered write
 * through upsert after taking new sync fields from the stored row. Reading the old row and writing
 * the new one happen inside one transaction. Photo files are touched only after the transaction
 * has ended, since a rollback can't bring a file back. A change is announced through
 * mistakeDidChange, which screens such as the statistics listen to.
 */
#include "mistakes/MistakeStore.h"

#include "mistakes/MistakePhotoStore.h"
#include "mistakes/MistakeStoreError.h"
#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteLike.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

namespace {

// The column order here is also the order of the binds in upsert. RecordBookkeeping stands for the
// five creation, update, deletion and sync columns bound between mastered_at and photos, so a new
// column needs its bind at the same place.
const RecordColumns<MistakeRecord>& mistakeRecordTable()
{
    using M = MistakeRecord;
    static const RecordColumns<M> table(QStringLiteral("mistake_records"),
                                        {{"local_id", &M::localId},
                                         {"owner_user_id", &M::ownerUserId},
                                         {"student_local_id", &M::studentLocalId},
                                         {"subject", &M::subject, Subject::other()},
                                         {"title", &M::title},
                                         {"source", &M::source, MistakeSource::Other},
                                         {"wrong_type", &M::wrongType, MistakeWrongType::Other},
                                         {"note", &M::note},
                                         {"occur_date", &M::occurDate},
                                         {"mastered_at", &M::masteredAt},
                                         RecordBookkeeping{},
                                         {"photos", &M::photos, PhotoFileStore::decode}});
    return table;
}

void postMistakeDidChange()
{
    StoreNotifications::post(StoreNotifications::mistakeDidChange);
}

} // namespace

QList<MistakeRecord> MistakeStore::list(const std::optional<QString>& studentLocalId, bool includeMastered)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Conditions and binds are added in step, because each question mark takes the next bind in
    // order.
    QString sql = QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL");
    SQLiteBinds binds{SQLiteValue::text(classId)};
    if (studentLocalId) {
        // The stored list wrapped in commas, so one id matches only as a whole element.
        sql += QStringLiteral(" AND (',' || IFNULL(student_local_id, '') || ',' LIKE ?") + SQLiteLike::escapeClause() +
               QStringLiteral(")");
        binds.push_back(SQLiteValue::text(SQLiteLike::containsPattern(QLatin1Char(',') + *studentLocalId + QLatin1Char(','))));
    }
    if (!includeMastered) {
        sql += QStringLiteral(" AND mastered_at IS NULL");
    }
    // Pending mistakes come first, then the latest day, and within a day the one changed last.
    sql += QStringLiteral(" ORDER BY CASE WHEN mastered_at IS NULL THEN 0 ELSE 1 END, occur_date DESC, updated_at DESC");
    return mistakeRecordTable().list(sql, binds);
}

// Filters neither by class nor by deletion, so callers have to check ownerUserId and deletedAt
// themselves where it matters.
std::optional<MistakeRecord> MistakeStore::load(const QString& localId)
{
    return mistakeRecordTable().first(QStringLiteral("WHERE local_id = ?"), {SQLiteValue::text(localId)});
}

// Writes the record exactly as given: it sets no sync fields and posts no notification, which is
// left to the callers. The binds are matched to the columns by position alone.
void MistakeStore::upsert(const MistakeRecord& record)
{
    const SQLiteBinds binds{SQLiteValue::text(record.localId),
                            SQLiteValue::text(record.ownerUserId),
                            SQLiteValue::opt(record.studentLocalId),
                            SQLiteValue::text(record.subject.code()),
                            SQLiteValue::text(record.title),
                            SQLiteValue::text(storedCode(record.source)),
                            SQLiteValue::text(storedCode(record.wrongType)),
                            SQLiteValue::opt(record.note),
                            SQLiteValue::text(record.occurDate),
                            record.masteredAt ? SQLiteValue::integer(*record.masteredAt) : SQLiteValue::null(),
                            SQLiteValue::integer(record.createdAt),
                            SQLiteValue::integer(record.updatedAt),
                            record.deletedAt ? SQLiteValue::integer(*record.deletedAt) : SQLiteValue::null(),
                            SQLiteValue::text(syncStatusCode(record.syncStatus)),
                            SQLiteValue::integer(record.syncVersion),
                            SQLiteValue::exactText(PhotoFileStore::encode(record.photos))};
    SQLiteDatabase::shared().execute(RecordSync::upsertSql(QStringLiteral("mistake_records"),
                                                           mistakeRecordTable().columns(),
                                                           {QStringLiteral("owner_user_id")}),
                                     binds);
}

// Takes a copy because it tidies the record before writing: the owner becomes the current class
// whatever the caller set, and an empty note or student list becomes none, which for the student
// means the whole class.
void MistakeStore::save(MistakeRecord record)
{
    record.ownerUserId = ClassStore::shared().requireCurrentClassId();
    record.note = TextCleanup::nonempty(record.note.value_or(QString()));
    record.studentLocalId = TextCleanup::nonempty(record.studentLocalId.value_or(QString()));
    // Filled in before the title, because the fallback title below is made from this day.
    if (record.occurDate.isEmpty()) {
        record.occurDate = StudentDateFormat::day(Clock::today());
    }
    record.title = TextCleanup::cleanedText(record.title);
    if (record.title.isEmpty()) {
        // A record needs a title or at least one photo. The check comes before the transaction, so
        // a refused record changes nothing.
        if (record.photos.isEmpty()) {
            throw MistakeStoreError::invalid(QStringLiteral("请拍照入库、拍照识字，或手打题干"));
        }
        record.title = QStringLiteral("拍照 ") + StudentDateFormat::shortForm(record.occurDate);
    }
    QStringList dropped;
    SQLiteDatabase::shared().transaction([&] {
        const std::optional<MistakeRecord> stored = load(record.localId);
        // The sync fields follow from the row in the database, not from the caller's copy, which
        // may be older.
        applySyncFields(record, RecordSync::nextSyncFields(storedSyncRowIfAny(stored), Clock::nowMs()));
        upsert(record);
        if (stored) {
            // Collects the photos the new version no longer uses: stored a and b, saved b and c,
            // gives a.
            for (const QString& path : stored->photos) {
                if (!record.photos.contains(path)) {
                    dropped.append(path);
                }
            }
        }
    });
    // Runs only after the transaction; deleting earlier could leave a rolled-back row pointing at
    // files that are gone.
    MistakePhotoStore::files().deleteFiles(dropped);
    postMistakeDidChange();
}

void MistakeStore::toggleMastered(const QString& localId)
{
    SQLiteDatabase::shared().transaction([&] {
        std::optional<MistakeRecord> record = load(localId);
        // A missing or deleted record throws inside the transaction, before anything is written.
        if (!record || record->deletedAt) {
            throw MistakeStoreError::notFound();
        }
        // One moment serves both the mastered time and the sync fields, so the two agree.
        const qint64 now = Clock::nowMs();
        record->masteredAt = record->masteredAt ? std::nullopt : std::optional<qint64>(now);
        applySyncFields(*record, RecordSync::nextSyncFields(storedSyncRowOf(*record), now));
        upsert(*record);
        postMistakeDidChange();
    });
}

// Deletes a record of the current class with its photos. An unknown id or one of another class is
// passed over silently, without a notification.
void MistakeStore::deleteRecord(const QString& localId)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    bool changed = false;
    SQLiteDatabase::shared().transaction([&] {
        const std::optional<MistakeRecord> stored = load(localId);
        if (!stored || stored->ownerUserId != classId) {
            // This leaves only the lambda, not the method, so the flag tells the code below
            // whether a record was handled.
            return;
        }
        RecordSync::deleteOrMarkInClass(QStringLiteral("mistake_records"), localId, classId, stored->syncStatus,
                                        Clock::nowMs());
        changed = true;
    });
    if (!changed) {
        return;
    }
    // Reached only once the transaction has gone through; if it throws, the photos stay with their
    // record.
    MistakePhotoStore::files().removeRecord(classId, localId);
    postMistakeDidChange();
}
