// The class's own student columns and each student's values in them.
#include "storage/ClassStore.h"
#include "storage/CustomColumnSource.h"
#include "storage/NameRules.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/SheetColumnStore.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentCustomValue.h"
#include "storage/StudentRows.h"
#include "storage/StudentSheetHeadings.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

#include <QSet>
#include <algorithm>

namespace {

// Title check shared by saveCustomField and ensureCustomFields, run before a new row is built.
// NameRules::validated deals with empty and overlong titles; the built-in headings are then
// compared with the text it returns, not with the raw input, so the text that was checked is the
// text that gets stored.
QString validatedTitle(const QString& title)
{
    const QString trimmed =
        NameRules::validated(title, NameRules::kCustomFieldTitleLimit, QStringLiteral("请填写列名称"),
                             QStringLiteral("名称请控制在 16 个字以内"));
    if (StudentSheetHeadings::builtinTitles().contains(trimmed)) {
        throw StudentStoreError::invalid(QStringLiteral("不能与内置列重名"));
    }
    return trimmed;
}

// Gives one more than the highest sort order in the list, so a new column lands at the end. Orders
// 0, 1 and 4 give 5, and an empty list gives 0. Gaps are not filled, because moving a column into
// one would place it between existing columns.
int nextSortOrder(const QList<StudentCustomField>& fields)
{
    int next = 0;
    for (const StudentCustomField& field : fields) {
        next = std::max(next, field.sortOrder + 1);
    }
    return next;
}

// Ids of the class's columns that are not marked deleted. It uses the locked query because
// upsertCustomValuesLocked calls it while StudentStore::save has its transaction open.
QSet<QString> liveFieldIdsLocked(const QString& classId)
{
    QSet<QString> ids;
    db().queryRowsLocked(QStringLiteral("SELECT local_id FROM student_custom_fields WHERE owner_user_id = ? "
                                        "AND deleted_at IS NULL"),
                         {SQLiteValue::text(classId)}, [&ids](const SQLiteRow& row) {
                             const QString id = row.text(0);
                             if (!id.isEmpty()) {
                                 ids.insert(id);
                             }
                         });
    return ids;
}

// The stored value an incoming one updates: the student's live value in that
// column, or else the student's own value with the same id. Ids are only ever
// matched among this student's values, so a value copied from another student
// never takes over that student's row.
const StudentCustomValue* storedValueFor(const StudentCustomValue& incoming,
                                         const QList<StudentCustomValue>& old)
{
    // The column is matched before the id, so a student keeps one live row per column. If the live
    // value of column c has id a and an incoming value for c carries id b, the row with id a is
    // the one updated.
    for (const StudentCustomValue& stored : old) {
        if (!stored.deletedAt && stored.fieldLocalId == incoming.fieldLocalId) {
            return &stored;
        }
    }
    // Deleted values count in this pass, so a value that was marked deleted can come back on its
    // old row. The empty-id test keeps a value without an id from matching anything here.
    for (const StudentCustomValue& stored : old) {
        if (!incoming.localId.isEmpty() && stored.localId == incoming.localId) {
            return &stored;
        }
    }
    // Null tells the caller to make a new row. Any other result points into the list passed in, so
    // it is valid only while that list is alive and unchanged.
    return nullptr;
}

} // namespace

QList<StudentCustomField> StudentStore::listCustomFields()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Columns with the same sort_order fall back to their creation time, which keeps their order
    // steady between calls.
    return StudentRows::customFieldTable().list(
        QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                       "ORDER BY sort_order ASC, created_at ASC"),
        {SQLiteValue::text(classId)});
}

// Renames the live column with this id, or makes a new one when there is no id or no live column
// has it. In the second case the id passed in is not used for the new row, so callers must take
// the id from the returned record.
StudentCustomField StudentStore::saveCustomField(const std::optional<QString>& localId, const QString& title)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString trimmed = validatedTitle(title);
    const QList<StudentCustomField> fields = listCustomFields();
    // Without an id this is an empty string, which lets the duplicate check below run against the
    // existing columns as for any new title.
    const QString renamedId = localId.value_or(QString());
    for (const StudentCustomField& field : fields) {
        // Stored titles are cleaned too, so two titles that differ only in what cleaning removes
        // count as the same. The column being renamed is skipped, otherwise saving it with its
        // title unchanged would be refused as a duplicate of itself.
        if (TextCleanup::cleanedName(field.title) == trimmed && field.localId != renamedId) {
            throw StudentStoreError::invalid(QStringLiteral("已有同名列"));
        }
    }
    const qint64 now = RecordSync::nowMs();
    auto existing = std::find_if(fields.begin(), fields.end(), [&](const StudentCustomField& field) {
        return localId && field.localId == *localId;
    });
    StudentCustomField saved = existing != fields.end()
                                   ? *existing
                                   : StudentCustomField::blank(classId, trimmed, nextSortOrder(fields));
    if (existing != fields.end()) {
        saved.title = trimmed;
        // The sync fields follow from the row as it was stored, so the rename counts as a change
        // to that row. A new column keeps what blank() gave it, apart from the update time.
        applySyncFields(saved, RecordSync::nextSyncFields(storedSyncRowOf(*existing), now));
    } else {
        saved.updatedAt = now;
    }
    StudentRows::upsertCustomField(saved);
    // The row is written first, so the column choice and the listeners told next refer to a column
    // that is already stored. This runs for renames as well as for new columns.
    SheetColumnStore::setCustom(saved.localId, true);
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    return saved;
}

std::optional<StudentCustomField> StudentStore::ensureCustomField(const QString& title)
{
    // A built-in or empty title is never a column, with or without a class.
    const QString trimmed = TextCleanup::cleanedName(title);
    if (trimmed.isEmpty() || StudentSheetHeadings::builtinTitles().contains(trimmed)) {
        return std::nullopt;
    }
    const QHash<QString, StudentCustomField> fields = ensureCustomFields({title});
    // The result is keyed by the title exactly as it was passed in, not by its cleaned form, so
    // the look-up must use the raw title too.
    const auto found = fields.constFind(title);
    return found != fields.constEnd() ? std::make_optional(*found) : std::nullopt;
}

// Works out which columns ensureCustomFields would add, without writing anything. Titles come back
// cleaned, once each, in order of first appearance: with column A stored, the titles A, B, B give
// just B. The length rule in validatedTitle is not applied here.
QStringList StudentStore::newCustomFieldTitles(const QStringList& titles)
{
    QSet<QString> known;
    for (const StudentCustomField& field : listCustomFields()) {
        known.insert(TextCleanup::cleanedName(field.title));
    }
    QStringList created;
    for (const QString& title : titles) {
        const QString trimmed = TextCleanup::cleanedName(title);
        if (!trimmed.isEmpty() && !StudentSheetHeadings::builtinTitles().contains(trimmed) &&
            !known.contains(trimmed) && !created.contains(trimmed)) {
            created.append(trimmed);
        }
    }
    return created;
}

// One transaction, one write of the column choice and one notification for
// all the columns made, however many there are.
QHash<QString, StudentCustomField> StudentStore::ensureCustomFields(const QStringList& titles)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // This list is read once and then kept up to date by hand inside the loop, so it stands for
    // the stored columns plus those made so far.
    QList<StudentCustomField> fields = listCustomFields();
    QHash<QString, StudentCustomField> result;
    QStringList made;
    db().transaction([&] {
        for (const QString& title : titles) {
            const QString trimmed = TextCleanup::cleanedName(title);
            if (trimmed.isEmpty() || StudentSheetHeadings::builtinTitles().contains(trimmed)) {
                continue;
            }
            auto existing = std::find_if(fields.begin(), fields.end(), [&](const StudentCustomField& field) {
                return TextCleanup::cleanedName(field.title) == trimmed;
            });
            // validatedTitle can throw here, for example on an overlong title. The exception
            // leaves the whole call, so neither the column choice nor the notification below is
            // reached.
            if (existing == fields.end()) {
                const StudentCustomField field =
                    StudentCustomField::blank(classId, validatedTitle(trimmed), nextSortOrder(fields));
                StudentRows::upsertCustomField(field);
                made.append(field.localId);
                // Adding the new column to the list lets a repeated title find it and moves the
                // next sort order on: with orders 0 and 1 stored, two new titles get 2 and 3. The
                // iterator is taken from insert because growing the list can invalidate the old
                // one.
                existing = fields.insert(fields.end(), field);
            }
            // Several raw titles that clean to the same text each get their own key, all leading
            // to the same column.
            result.insert(title, *existing);
        }
    });
    if (!made.isEmpty()) {
        SheetColumnStore::setCustom(made, true);
        StoreNotifications::post(StoreNotifications::studentDataDidChange);
    }
    return result;
}

void StudentStore::deleteCustomField(const StudentCustomField& field)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    // A column still marked PendingCreate is deleted outright together with its values. Any other
    // column keeps its row, marked as PendingDelete, so that the deletion itself can still be
    // synced.
    const bool remove = field.syncStatus == SyncStatus::PendingCreate;
    db().transaction([&] {
        // Values are dealt with before their column, so a removed column never leaves values
        // pointing at a missing row.
        RecordSync::removeOrMarkChildrenLocked(QStringLiteral("student_custom_values"),
                                               QStringLiteral("field_local_id"), field.localId, remove, now);
        if (remove) {
            db().executeLocked(QStringLiteral("DELETE FROM student_custom_fields WHERE local_id = ?"),
                               {SQLiteValue::text(field.localId)});
            // Leaves only the transaction body; the column choice and the notification after it
            // still run.
            return;
        }
        // The version is raised from the number in the database, not from the copy passed in, so
        // an outdated record cannot set it back: a stored 3 becomes 4 whatever the caller holds.
        db().executeLocked(QStringLiteral("UPDATE student_custom_fields SET deleted_at = ?, updated_at = ?, "
                                          "sync_status = ?, sync_version = sync_version + 1 "
                                          "WHERE local_id = ? AND owner_user_id = ?"),
                           {SQLiteValue::integer(now), SQLiteValue::integer(now),
                            SQLiteValue::text(syncStatusCode(SyncStatus::PendingDelete)),
                            SQLiteValue::text(field.localId), SQLiteValue::text(classId)});
    });
    SheetColumnStore::setCustom(field.localId, false);
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

// Reads by student id alone and does not look at the class; load and readStoredStudent both check
// the class before they call it. A save asks for deleted values too, so that storedValueFor can
// match them.
QList<StudentCustomValue> StudentStore::listCustomValues(const QString& studentLocalId, bool includeDeleted)
{
    QString sql = QStringLiteral("SELECT ") + StudentRows::customValueTable().selectList() +
                  QStringLiteral(" FROM student_custom_values WHERE student_local_id = ?");
    if (!includeDeleted) {
        sql += QStringLiteral(" AND deleted_at IS NULL");
    }
    return db().query(sql, {SQLiteValue::text(studentLocalId)}, StudentRows::customValueTable());
}

// Writes the values given and leaves the others alone: a stored value missing from the list is not
// deleted. It must run inside a transaction, and the old list should include deleted values so
// that their rows can be reused.
void StudentStore::upsertCustomValuesLocked(const QList<StudentCustomValue>& values,
                                            const QString& studentLocalId, const QString& owner, qint64 now,
                                            const QList<StudentCustomValue>& old)
{
    if (values.isEmpty()) {
        return;
    }
    const QSet<QString> liveFields = liveFieldIdsLocked(owner);
    for (StudentCustomValue value : values) {
        // A value whose column was deleted or belongs to another class is dropped without an
        // error, so the rest of the student is still saved.
        if (!liveFields.contains(value.fieldLocalId)) {
            continue;
        }
        const StudentCustomValue* stored = storedValueFor(value, old);
        if (stored) {
            value.localId = stored->localId;
            applySyncFields(value, RecordSync::nextSyncFields(storedSyncRowOf(*stored), now));
        } else {
            // Any id the value arrived with is replaced, since it matched none of this student's
            // rows and may belong to another student's value.
            value.localId = RecordSync::newLocalId();
            applySyncFields(value, RecordSync::nextSyncFields(std::nullopt, now));
        }
        value.ownerUserId = owner;
        value.studentLocalId = studentLocalId;
        StudentRows::upsertCustomValueLocked(value);
    }
}

// Hands the store's column operations over as plain functions that deal in id and title only. They
// capture this store, so it has to outlive the installed source.
void StudentStore::installCustomColumnSource()
{
    CustomColumnSource::Operations operations;
    operations.list = [this] {
        QList<CustomColumnSource::Column> columns;
        for (const StudentCustomField& field : listCustomFields()) {
            columns.append({field.localId, field.title});
        }
        return columns;
    };
    operations.save = [this](const std::optional<QString>& localId, const QString& title) {
        const StudentCustomField field = saveCustomField(localId, title);
        return CustomColumnSource::Column{field.localId, field.title};
    };
    // deleteCustomField needs the whole record, as its sync status decides between removing and
    // marking, so the id is first looked up among the live columns. An unknown id does nothing.
    operations.remove = [this](const QString& localId) {
        for (const StudentCustomField& field : listCustomFields()) {
            if (field.localId == localId) {
                deleteCustomField(field);
                return;
            }
        }
    };
    CustomColumnSource::install(std::move(operations));
}
