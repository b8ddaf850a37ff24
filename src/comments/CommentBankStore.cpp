/*
 * Keeps each class's changes to the sentence bank in three SQLite tables and merges them with the
 * sentences built into the program. Reading fetches the hidden keys, own sentences and own
 * categories of the current class and joins sentences to categories in memory by category id.
 * Built-in sentences are never written to the tables; only the keys of hidden ones are. The adding
 * calls and the deletion of a category check their input first and throw before a row is changed.
 * Each of the four writes posts the bank notice, which is how other code learns of it.
 */
#include "comments/CommentBankStore.h"

#include "comments/CommentBank.h"
#include "comments/CommentBankStoreError.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"

#include <QHash>
#include <algorithm>

namespace {

QString currentClass()
{
    return ClassStore::shared().requireCurrentClassId();
}

void postBankChange()
{
    StoreNotifications::postStudentDataPart(StoreNotifications::commentBankPart);
}

// An id counts as built-in exactly when it parses as a stored CommentCategory code: "study" does,
// a custom category's UUID does not. No table needs to be read for this.
bool isBuiltinCategory(const QString& id)
{
    return fromStoredCode<CommentCategory>(id).has_value();
}

} // namespace

QSet<QString> CommentBankStore::hiddenKeys(const QString& classId)
{
    QSet<QString> keys;
    db_.queryRows(QStringLiteral("SELECT snippet_key FROM comment_bank_hidden WHERE owner_user_id = ?"),
                  {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) {
                      if (const QString key = row.text(0); !key.isEmpty()) {
                          keys.insert(key);
                      }
                  });
    return keys;
}

QList<CommentBankCategory> CommentBankStore::customCategories(const QString& classId)
{
    // created_at settles the order of categories that share a sort_order.
    return db_.query(QStringLiteral("SELECT local_id, title FROM comment_bank_categories "
                                    "WHERE owner_user_id = ? AND deleted_at IS NULL "
                                    "ORDER BY sort_order, created_at"),
                     {SQLiteValue::text(classId)}, [](const SQLiteRow& row) {
                         return CommentBankCategory{row.text(0), row.text(1), false};
                     });
}

QList<CommentSnippet> CommentBankStore::customSnippets(const QString& classId)
{
    return db_.query(QStringLiteral("SELECT local_id, category_id, text FROM comment_bank_snippets "
                                    "WHERE owner_user_id = ? AND deleted_at IS NULL ORDER BY created_at"),
                     {SQLiteValue::text(classId)}, [](const SQLiteRow& row) {
                         // The empty third field is the tag set, so a class's own sentences carry
                         // no tags. The closing false marks them as not built in, which
                         // deleteSnippet() uses to choose between hiding and marking deleted.
                         return CommentSnippet{row.text(0), row.text(1), {}, row.text(2), false};
                     });
}

qint64 CommentBankStore::maxSortOrder(const QString& classId)
{
    // MAX over no rows is NULL, which IFNULL turns into 0, so a class's first category gets
    // position 1. Deleted categories do not count: with 1, 2 and 3 stored and 3 deleted, the
    // result is 2 and the next category takes 3 again.
    return db_
        .query(QStringLiteral("SELECT IFNULL(MAX(sort_order), 0) FROM comment_bank_categories "
                              "WHERE owner_user_id = ? AND deleted_at IS NULL"),
               {SQLiteValue::text(classId)}, mapFirstColumnInt)
        .value(0);
}

QList<CommentBankGroup> CommentBankStore::grouped()
{
    const QString classId = currentClass();
    const QSet<QString> hidden = hiddenKeys(classId);
    QHash<QString, QList<CommentSnippet>> byCategory;
    for (const CommentSnippet& snippet : CommentBank::builtIns()) {
        // A built-in's localId is the key made by CommentBank::builtinKey, the same value
        // deleteSnippet() stores when hiding it.
        if (!hidden.contains(snippet.localId)) {
            byCategory[snippet.categoryId].append(snippet);
        }
    }
    // Own sentences may belong to a built-in category too, so both kinds share one hash. A
    // sentence whose category no longer exists lands in the hash but is never picked up, as the
    // loops below ask only for known ids.
    for (const CommentSnippet& snippet : customSnippets(classId)) {
        byCategory[snippet.categoryId].append(snippet);
    }
    QList<CommentBankGroup> groups;
    for (const CommentBankCategory& category : CommentBank::builtinCategories()) {
        // value() gives an empty list for a missing id without adding it to the hash. A built-in
        // category disappears from the listing once all its sentences are hidden and the class has
        // none of its own there.
        if (const QList<CommentSnippet> snippets = byCategory.value(category.id); !snippets.isEmpty()) {
            groups.append(CommentBankGroup{category, snippets});
        }
    }
    for (const CommentBankCategory& category : customCategories(classId)) {
        // No check for emptiness here: a category just added must show before it has its first
        // sentence.
        groups.append(CommentBankGroup{category, byCategory.value(category.id)});
    }
    return groups;
}

QList<CommentBankCategory> CommentBankStore::categories()
{
    QList<CommentBankCategory> result = CommentBank::builtinCategories();
    result.append(customCategories(currentClass()));
    return result;
}

void CommentBankStore::addCategory(const QString& title)
{
    const QString classId = currentClass();
    // The title is cleaned before the test for emptiness, so one that cleaning reduces to nothing
    // is refused as well.
    const std::optional<QString> trimmed = TextCleanup::nonempty(TextCleanup::cleanedName(title));
    if (!trimmed) {
        throw CommentBankStoreError::invalid(QStringLiteral("请填写分类名称"));
    }
    // Both sides are compared in cleaned form, against built-in and live custom titles alike. The
    // title of a deleted category is free to be used again.
    for (const CommentBankCategory& category : categories()) {
        if (TextCleanup::cleanedName(category.title) == *trimmed) {
            throw CommentBankStoreError::invalid(QStringLiteral("已有同名分类"));
        }
    }
    db_.execute(QStringLiteral("INSERT INTO comment_bank_categories "
                               "(local_id, owner_user_id, title, sort_order, created_at, deleted_at) "
                               "VALUES (?, ?, ?, ?, ?, NULL)"),
                {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(classId),
                 SQLiteValue::text(*trimmed), SQLiteValue::integer(maxSortOrder(classId) + 1),
                 SQLiteValue::integer(RecordSync::nowMs())});
    postBankChange();
}

void CommentBankStore::deleteCategory(const QString& id)
{
    if (isBuiltinCategory(id)) {
        throw CommentBankStoreError::invalid(QStringLiteral("内置分类不能删除"));
    }
    const QString classId = currentClass();
    // One timestamp serves both updates, so the category and the sentences that go with it carry
    // the same deletion time.
    const qint64 now = RecordSync::nowMs();
    // Sentences of a category that is gone are shown nowhere, so the category
    // and its sentences go together or not at all.
    db_.transaction([&] {
        db_.executeLocked(QStringLiteral("UPDATE comment_bank_categories SET deleted_at = ? "
                                         "WHERE local_id = ? AND owner_user_id = ? AND deleted_at IS NULL"),
                          {SQLiteValue::integer(now), SQLiteValue::text(id), SQLiteValue::text(classId)});
        // Sentences deleted earlier keep their own time, because only rows with a null deleted_at
        // are touched.
        db_.executeLocked(
            QStringLiteral("UPDATE comment_bank_snippets SET deleted_at = ? "
                           "WHERE owner_user_id = ? AND category_id = ? AND deleted_at IS NULL"),
            {SQLiteValue::integer(now), SQLiteValue::text(classId), SQLiteValue::text(id)});
        postBankChange();
    });
}

void CommentBankStore::addSnippet(const QString& categoryId, const QString& text)
{
    const QString classId = currentClass();
    const std::optional<QString> trimmed = TextCleanup::nonempty(text);
    if (!trimmed) {
        throw CommentBankStoreError::invalid(QStringLiteral("请填写评语句子"));
    }
    // The list is read afresh, so a category deleted since the caller offered it is refused rather
    // than given a sentence that grouped() would not show.
    const QList<CommentBankCategory> known = categories();
    const bool exists = std::any_of(known.cbegin(), known.cend(), [&](const CommentBankCategory& category) {
        return category.id == categoryId;
    });
    if (!exists) {
        throw CommentBankStoreError::invalid(QStringLiteral("请先选择分类"));
    }
    db_.execute(QStringLiteral("INSERT INTO comment_bank_snippets "
                               "(local_id, owner_user_id, category_id, text, created_at, deleted_at) "
                               "VALUES (?, ?, ?, ?, ?, NULL)"),
                {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(classId),
                 SQLiteValue::exactText(categoryId), SQLiteValue::text(*trimmed),
                 SQLiteValue::integer(RecordSync::nowMs())});
    postBankChange();
}

void CommentBankStore::deleteSnippet(const CommentSnippet& snippet)
{
    const QString classId = currentClass();
    if (snippet.isBuiltin) {
        // OR IGNORE lets a second hiding of the same sentence pass quietly where that class and
        // key are already stored.
        db_.execute(QStringLiteral("INSERT OR IGNORE INTO comment_bank_hidden (owner_user_id, snippet_key) "
                                   "VALUES (?, ?)"),
                    {SQLiteValue::text(classId), SQLiteValue::exactText(snippet.localId)});
    } else {
        // The class id in the condition keeps a sentence of another class untouched even if its id
        // is passed in.
        db_.execute(QStringLiteral("UPDATE comment_bank_snippets SET deleted_at = ? "
                                   "WHERE local_id = ? AND owner_user_id = ?"),
                    {SQLiteValue::integer(RecordSync::nowMs()), SQLiteValue::text(snippet.localId),
                     SQLiteValue::text(classId)});
    }
    postBankChange();
}
