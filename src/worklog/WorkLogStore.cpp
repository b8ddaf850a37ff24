/*
 * Reads and writes work-log rows and keeps the files they list in step with them. save cleans the
 * record, prunes signatures, then loads the stored row, works out the sync fields and upserts in
 * one transaction; deleteRecord loads, checks and deletes in one as well. Both remove files only
 * after the transaction, so an exception during the write skips the removal and the row's files
 * stay. Reading and writing share one column table, whose order upsert depends on.
 */
#include "worklog/WorkLogStore.h"

#include "platform/Clock.h"
#include "storage/ClassStore.h"
#include "storage/LinkedStudentIds.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"
#include "worklog/WorkLogKindStore.h"
#include "worklog/WorkLogMediaStore.h"
#include "worklog/WorkLogStoreError.h"

#include <QSet>

namespace {

const QString table = QStringLiteral("work_logs");
constexpr int kTitleFromBodyCharacters = 20;

// Rows of an unknown state read as synced.
const RecordColumns<WorkLogRecord>& workLogRecordTable()
{
    using W = WorkLogRecord;
    // The order matters: upsert takes its SQL columns from this table and binds values by
    // position, so a column added here needs a value at the same place there.
    static const RecordColumns<W> columns(
        table, {{"local_id", &W::localId},
                {"owner_user_id", &W::ownerUserId},
                {"kind", &W::kindRaw, QStringLiteral("other")},
                {"title", &W::title},
                {"body", &W::body},
                {"occur_date", &W::occurDate},
                {"place", &W::place},
                {"duration_minutes", &W::durationMinutes},
                {"student_local_id", &W::studentLocalId},
                {"attachments", &W::attachments, WorkLogMediaStore::decode},
                {"signature_path", &W::signaturePath},
                {"student_signatures", &W::studentSignatures, WorkLogMediaStore::decodeSignatures},
                RecordBookkeeping{SyncStatus::Synced}});
    return columns;
}

// Every file a record's row lists.
QSet<QString> filesOf(const WorkLogRecord& record)
{
    // A set counts a path listed twice once, and lets save subtract the files still in use.
    QSet<QString> paths;
    for (const WorkLogAttachment& attachment : record.attachments) {
        paths.insert(attachment.path);
    }
    if (record.signaturePath) {
        paths.insert(*record.signaturePath);
    }
    for (const QString& path : record.studentSignatures) {
        paths.insert(path);
    }
    return paths;
}

// Trims the texts and fills an empty title; refuses a record with nothing in
// it or without a valid day.
void normalise(WorkLogRecord& record)
{
    record.title = TextCleanup::cleanedName(record.title);
    record.body = TextCleanup::nonempty(record.body).value_or(QString());
    // An absent place becomes an empty string and then none again, so absent and blank are stored
    // alike. The student ids below get the same treatment.
    record.place = TextCleanup::nonempty(record.place.value_or(QString()));
    record.studentLocalId = TextCleanup::nonempty(record.studentLocalId.value_or(QString()));
    // This must come before the title is filled, since an empty title may be taken from the kind.
    if (!TextCleanup::nonempty(record.kindRaw)) {
        record.kindRaw = QStringLiteral("other");
    }
    if (record.title.isEmpty()) {
        // A place or a duration alone is not content: a record with nothing else is refused.
        const bool hasFiles = record.signaturePath || !record.attachments.isEmpty()
                              || !record.studentSignatures.isEmpty();
        // The body wins over the files. A body of 50 characters lends its first 20 to the title
        // and stays whole itself.
        if (!record.body.isEmpty()) {
            record.title = TextCleanup::firstCharacters(record.body, kTitleFromBodyCharacters);
        } else if (hasFiles) {
            record.title = WorkLogKindStore::title(record.kindRaw);
        } else {
            throw WorkLogStoreError::invalid(QStringLiteral("请填写标题、内容，或添加附件"));
        }
    }
    // save calls this before its transaction, so a refusal leaves rows and files untouched.
    if (!StudentDateFormat::parseDay(record.occurDate).isValid()) {
        throw WorkLogStoreError::invalid(QStringLiteral("请选择日期"));
    }
}

// Drops the signatures of students no longer linked; returns their paths.
QStringList pruneSignatures(WorkLogRecord& record)
{
    const QStringList linked = LinkedStudentIds::parse(record.studentLocalId);
    QStringList dropped;
    // erase() returns the next entry, so the iterator is advanced by hand only when an entry is
    // kept. With "a,b" linked, a signature under "c" is erased and its path returned.
    for (auto it = record.studentSignatures.begin(); it != record.studentSignatures.end();) {
        if (linked.contains(it.key())) {
            ++it;
        } else {
            dropped.append(it.value());
            it = record.studentSignatures.erase(it);
        }
    }
    return dropped;
}

} // namespace

std::optional<QString> WorkLogStore::rangeStart(WorkLogRange range, const QDate& today)
{
    switch (range) {
    case WorkLogRange::All:
        return std::nullopt;
    case WorkLogRange::Week:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 1 - 3 = -2
        // days to Monday, and a Monday stays put.
        return StudentDateFormat::day(today.addDays(1 - today.dayOfWeek()));
    case WorkLogRange::Month:
        return StudentDateFormat::day(QDate(today.year(), today.month(), 1));
    }
    // Reached only by a value outside the enum, which then acts like All.
    return std::nullopt;
}

QList<WorkLogRecord> WorkLogStore::list(WorkLogRange range, const std::optional<QString>& kindRaw)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    QString filter = QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL");
    SQLiteBinds binds{SQLiteValue::text(classId)};
    // Placeholders are filled by position, so each condition is added together with its bind.
    if (kindRaw) {
        filter += QStringLiteral(" AND kind = ?");
        binds.push_back(SQLiteValue::exactText(*kindRaw));
    }
    if (const auto start = rangeStart(range, Clock::today())) {
        // Days written as yyyy-MM-dd sort as text in date order. There is no upper limit, so
        // records dated after today are listed too.
        filter += QStringLiteral(" AND occur_date >= ?");
        binds.push_back(SQLiteValue::text(*start));
    }
    return workLogRecordTable().list(filter + QStringLiteral(" ORDER BY occur_date DESC, updated_at DESC"),
                                     binds);
}

QList<WorkLogRecord> WorkLogStore::listLinkedTo(const QString& studentLocalId)
{
    QList<WorkLogRecord> linked;
    // The ids are joined in one column, so they are split and compared whole; a text search for
    // "s1" would also find "s12".
    for (const WorkLogRecord& record : list(WorkLogRange::All)) {
        if (LinkedStudentIds::parse(record.studentLocalId).contains(studentLocalId)) {
            linked.append(record);
        }
    }
    return linked;
}

std::optional<WorkLogRecord> WorkLogStore::load(const QString& localId)
{
    return workLogRecordTable().first(QStringLiteral("WHERE local_id = ? LIMIT 1"),
                                      {SQLiteValue::text(localId)});
}

WorkLogRecord WorkLogStore::save(const WorkLogRecord& given)
{
    WorkLogRecord record = given;
    // The current class replaces whatever owner the given record carried. Only the copy changes,
    // so callers should go on with the returned record.
    record.ownerUserId = ClassStore::shared().requireCurrentClassId();
    normalise(record);
    const QStringList pruned = pruneSignatures(record);
    const qint64 now = Clock::nowMs();
    // These are candidates for removal; paths the new record still lists are taken out before any
    // file goes.
    QSet<QString> orphans(pruned.begin(), pruned.end());
    db_.transaction([&] {
        const std::optional<WorkLogRecord> stored = load(record.localId);
        if (stored && !stored->deletedAt) {
            // If the stored row lists a.jpg and b.jpg and the new one b.jpg and c.jpg, both old
            // paths are added here and just a.jpg is left after the subtraction.
            orphans += filesOf(*stored);
        } else if (stored) {
            // A deleted row comes back as a new record, creation time included,
            // which an update of the kept row would not change.
            db_.execute(QStringLiteral("DELETE FROM work_logs WHERE local_id = ?"), {SQLiteValue::text(record.localId)});
        }
        // The sync fields are worked out from the row as loaded, even when the statement above has
        // just deleted it.
        applySyncFields(record,
                        RecordSync::nextSyncFieldsChangingOnlySynced(storedSyncRowIfAny(stored), now, true));
        upsert(record);
        // Posting comes after the upsert, so a write that throws sends no notification.
        StoreNotifications::post(StoreNotifications::workLogDidChange);
    });
    // Only now that the row no longer lists them may the dropped files go.
    orphans -= filesOf(record);
    WorkLogMediaStore::deleteRelativePaths(orphans.values());
    return record;
}

void WorkLogStore::deleteRecord(const QString& localId)
{
    // Declared outside the transaction because the owner and the file paths are needed once the
    // row is gone.
    std::optional<WorkLogRecord> stored;
    db_.transaction([&] {
        stored = load(localId);
        // A row already marked deleted counts as not found, so a second delete throws before it
        // posts or removes anything.
        if (!stored || stored->deletedAt) {
            throw WorkLogStoreError::notFound();
        }
        RecordSync::deleteOrMarkLocked(table, localId, storedSyncRowOf(*stored), Clock::nowMs());
        StoreNotifications::post(StoreNotifications::workLogDidChange);
    });
    // The owner comes from the stored row, not the current class, because load is not limited to
    // one class.
    WorkLogMediaStore::removeRecord(stored->ownerUserId, localId);
    WorkLogMediaStore::deleteRelativePaths(filesOf(*stored).values());
}

QString WorkLogStore::bannerSubtitle()
{
    QList<WorkLogRecord> week;
    try {
        week = list(WorkLogRange::Week);
    } catch (...) {
    }
    if (week.isEmpty()) {
        return QStringLiteral("记下家访、班会、沟通，可附照片视频；考核时不用翻聊天记录");
    }
    // The list starts with the latest day, so first() is the newest record; three records give
    // "本周已记 3 条 · 最近：" and its summary.
    return QStringLiteral("本周已记 %1 条 · 最近：").arg(week.size()) + week.first().summaryLine();
}

void WorkLogStore::upsert(const WorkLogRecord& record)
{
    static const QString sql =
        RecordSync::upsertSql(table, workLogRecordTable().columns(), {QStringLiteral("owner_user_id")});
    // The twelve values follow the column table one for one; withRecordTail is given the record
    // for the bookkeeping that ends the table.
    db_.execute(sql,
                withRecordTail(
                    {SQLiteValue::text(record.localId), SQLiteValue::text(record.ownerUserId),
                     SQLiteValue::text(record.kindRaw), SQLiteValue::exactText(record.title),
                     SQLiteValue::exactText(record.body), SQLiteValue::text(record.occurDate),
                     SQLiteValue::text(record.place), SQLiteValue::integer(record.durationMinutes),
                     SQLiteValue::text(record.studentLocalId),
                     SQLiteValue::exactText(WorkLogMediaStore::encode(record.attachments)),
                     SQLiteValue::text(record.signaturePath),
                     SQLiteValue::exactText(WorkLogMediaStore::encodeSignatures(record.studentSignatures))},
                    record));
}
