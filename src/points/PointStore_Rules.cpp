/*
 * Keeps a class's point rules: listing them, saving and deleting one, and putting the built-in set
 * back. listRules() seeds the built-ins when a class has no live rule, so a read can write. A
 * deleted rule may remain as a row with deleted_at set; lists and counts pass over it, while
 * loadRule() still finds it, which saveRule() needs to tell an edit from a rule that starts anew.
 * Every stored rule goes through upsertRule().
 */
#include "points/PointStore.h"

#include "points/PointRecordRemoval.h"
#include "points/PointStoreError.h"
#include "points/PointValue.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/TextCleanup.h"

namespace {

// Rows of an unknown state read as synced.
const RecordColumns<PointRule>& pointRuleTable()
{
    using R = PointRule;
    // The column order here must match the bind order in upsertRule().
    static const RecordColumns<R> table(QStringLiteral("point_rules"),
                                        {{"local_id", &R::localId},
                                         {"owner_user_id", &R::ownerUserId},
                                         {"title", &R::title},
                                         {"delta", &R::delta},
                                         {"sort_order", &R::sortOrder},
                                         {"is_builtin", &R::isBuiltin},
                                         RecordBookkeeping{SyncStatus::Synced}});
    return table;
}

} // namespace

// The order matters: seedBuiltinRules() turns each position into the rule's sort_order.
QList<QPair<QString, qint64>> PointStore::builtinRules()
{
    return {{QStringLiteral("课堂发言"), 2}, {QStringLiteral("作业优秀"), 2}, {QStringLiteral("值日认真"), 1},
            {QStringLiteral("助人为乐"), 3}, {QStringLiteral("迟到"), -1},     {QStringLiteral("未交作业"), -1},
            {QStringLiteral("纪律提醒"), -2}};
}

QList<PointRule> PointStore::listRules()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // Seeding is silent: a first look at the rules is not a change the teacher made.
    db().transaction([&] {
        // Only live rules count, so a class whose rules were all deleted gets the built-ins again
        // at the next listing. Counting and seeding share a transaction, so the set is stored as a
        // whole.
        if (liveRuleCount(classId) == 0) {
            seedBuiltinRules(classId, 0);
        }
    });
    // updated_at settles the order of rules that share a sort_order.
    return pointRuleTable().list(QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                                                "ORDER BY sort_order ASC, updated_at ASC"),
                                 {SQLiteValue::text(classId)});
}

qint64 PointStore::liveRuleCount(const QString& classId)
{
    // COUNT(*) yields one row even for a class without rules, and value(0) takes that first
    // result.
    return db()
        .query(QStringLiteral("SELECT COUNT(*) FROM point_rules WHERE owner_user_id = ? AND deleted_at IS NULL"),
               {SQLiteValue::text(classId)}, mapFirstColumnInt)
        .value(0);
}

// Expects to run inside the caller's transaction, as it writes one row per rule. Positions run on
// from startOrder: the seven rules get 0 to 6 when it is 0.
void PointStore::seedBuiltinRules(const QString& classId, qint64 startOrder)
{
    const QList<QPair<QString, qint64>> builtins = builtinRules();
    for (qsizetype index = 0; index < builtins.size(); ++index) {
        PointRule rule;
        // A new id for each rule means that seeding adds rows and does not overwrite an existing
        // one.
        rule.localId = RecordSync::newLocalId();
        rule.ownerUserId = classId;
        rule.title = builtins.at(index).first;
        rule.delta = builtins.at(index).second;
        rule.sortOrder = startOrder + index;
        rule.isBuiltin = true;
        applySyncFields(rule, RecordSync::bulkSyncFields(RecordSync::nowMs()));
        upsertRule(rule);
    }
}

// Returns rows marked as deleted too, so callers have to look at deletedAt themselves.
std::optional<PointRule> PointStore::loadRule(const QString& localId)
{
    return pointRuleTable().first(QStringLiteral("WHERE local_id = ? LIMIT 1"), {SQLiteValue::text(localId)});
}

void PointStore::upsertRule(const PointRule& rule)
{
    static const QString sql =
        RecordSync::upsertSql(QStringLiteral("point_rules"), pointRuleTable().columns(), {"owner_user_id"});
    // Six values in the order of pointRuleTable(), followed by the bookkeeping values that
    // withRecordTail() adds.
    db().execute(sql, withRecordTail({SQLiteValue::text(rule.localId), SQLiteValue::text(rule.ownerUserId),
                                      SQLiteValue::text(rule.title), SQLiteValue::integer(rule.delta),
                                      SQLiteValue::integer(rule.sortOrder),
                                      SQLiteValue::integer(rule.isBuiltin ? 1 : 0)},
                                     rule));
}

// Adds a rule when its localId is empty or unknown, and otherwise changes the stored one. The
// title and delta are checked before the transaction opens, so a refused rule leaves the table
// untouched.
void PointStore::saveRule(const PointRule& rule)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const std::optional<QString> title = TextCleanup::nonempty(TextCleanup::cleanedName(rule.title));
    if (!title) {
        throw PointStoreError::invalid(QStringLiteral("请填写规则名称"));
    }
    if (rule.delta == 0) {
        throw PointStoreError::invalid(QStringLiteral("分值不能为 0"));
    }
    if (!PointValue::isWithinLimit(rule.delta)) {
        throw PointStoreError::invalid(QStringLiteral("分值无效"));
    }
    db().transaction([&] {
        // Works on a copy, so the caller's rule does not receive the new id or the cleaned title.
        PointRule record = rule;
        if (record.localId.isEmpty()) {
            record.localId = RecordSync::newLocalId();
        }
        const std::optional<PointRule> stored = loadRule(record.localId);
        const bool live = stored && !stored->deletedAt;
        if (live) {
            // An edit cannot change whether a rule is built-in. This keeps an edited built-in
            // within reach of restoreBuiltinRules(), which deletes by that flag.
            record.isBuiltin = stored->isBuiltin;
        } else if (stored) {
            // A rule saved over its deleted row starts anew, creation time included,
            // which the upsert alone would keep.
            db().execute(QStringLiteral("DELETE FROM point_rules WHERE local_id = ?"),
                         {SQLiteValue::text(record.localId)});
        }
        // The rule is stored under the current class, whatever owner the caller's copy names.
        record.ownerUserId = classId;
        record.title = *title;
        applySyncFields(record, RecordSync::nextSyncFieldsChangingOnlySynced(storedSyncRowIfAny(stored),
                                                                             RecordSync::nowMs(), true));
        upsertRule(record);
        StoreNotifications::post(StoreNotifications::pointDidChange);
    });
}

void PointStore::deleteRule(const QString& localId)
{
    ClassStore::shared().requireCurrentClassId();
    db().transaction([&] {
        // The lookup and the removal share a transaction, so the sync state handed on is that of
        // the row being removed.
        const std::optional<PointRule> rule = loadRule(localId);
        removeOrMarkPointRecord(QStringLiteral("point_rules"), localId, storedSyncRowIfAny(rule));
    });
}

void PointStore::restoreBuiltinRules()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    db().transaction([&] {
        // Has no deleted_at condition, so built-ins already marked as deleted are removed as well
        // and do not pile up beside the fresh set.
        db().execute(QStringLiteral("DELETE FROM point_rules WHERE owner_user_id = ? AND is_builtin = 1"),
                     {SQLiteValue::text(classId)});
        // Counted after the delete, so the old built-ins no longer add to the start position; with
        // no other live rule it is 0.
        seedBuiltinRules(classId, liveRuleCount(classId));
        StoreNotifications::post(StoreNotifications::pointDidChange);
    });
}
