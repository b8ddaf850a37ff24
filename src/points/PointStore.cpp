/*
 * Reads and writes a class's point settings and its ledger of point entries, where an entry is one
 * signed change to one student's points. A new change goes from the input checks in apply()
 * through the floor rule, which draws on settings() and points(), to upsertEntry(), with
 * everything after the checks in one transaction. A student's total is normally read from
 * point_totals and is added up from the ledger when that row is flagged as outsized. Totals and
 * lists leave out entries that carry a deleted_at.
 */
#include "points/PointStore.h"

#include "platform/Clock.h"
#include "points/PointRecordRemoval.h"
#include "points/PointStoreError.h"
#include "points/PointValue.h"
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSync.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentDateFormat.h"
#include "storage/TextCleanup.h"

namespace {

// Rows of an unknown state read as synced.
const RecordColumns<PointEntry>& pointEntryTable()
{
    using E = PointEntry;
    // Built once, on the first call. The order of the columns is also the order in which
    // upsertEntry() binds its values, so a column added here needs its bind at the same place
    // there.
    static const RecordColumns<E> table(QStringLiteral("point_entries"),
                                        {{"local_id", &E::localId},
                                         {"owner_user_id", &E::ownerUserId},
                                         {"student_local_id", &E::studentLocalId},
                                         {"rule_local_id", &E::ruleLocalId},
                                         {"title", &E::title},
                                         {"delta", &E::delta},
                                         {"occur_date", &E::occurDate},
                                         {"note", &E::note},
                                         RecordBookkeeping{SyncStatus::Synced}});
    return table;
}

// Throws when there is no current class, so callers run it before they touch the database.
QString requireClass()
{
    return ClassStore::shared().requireCurrentClassId();
}

// Reads by position, so the indexes must follow the SELECT in storedSettings(), where updated_at
// is 3 and comes before show_tier at 4. The class id stands in for a null owner.
PointSettings mapSettings(const SQLiteRow& row, const QString& classId)
{
    PointSettings settings;
    settings.ownerUserId = row.optionalText(0).value_or(classId);
    settings.showLeaderboard = row.int64(1) != 0;
    settings.floorZero = row.int64(2) != 0;
    settings.updatedAt = row.int64(3);
    settings.showTier = row.int64(4) != 0;
    settings.showPet = row.int64(5) != 0;
    settings.petSpecies = PointPetSpecies::fromStored(row.text(6));
    return settings;
}

void postPointDidChange()
{
    StoreNotifications::post(StoreNotifications::pointDidChange);
}

} // namespace

std::optional<PointSettings> PointStore::storedSettings(const QString& classId)
{
    // COALESCE turns a null show_tier or show_pet into off and a null pet_species into dragon, so
    // mapSettings() gets a value for all three.
    const auto rows = db().query(
        QStringLiteral("SELECT owner_user_id, show_leaderboard, floor_zero, updated_at,\n"
                       "       COALESCE(show_tier, 0), COALESCE(show_pet, 0), COALESCE(pet_species, 'dragon')\n"
                       "FROM point_settings WHERE owner_user_id = ? LIMIT 1"),
        {SQLiteValue::text(classId)}, [&](const SQLiteRow& row) { return mapSettings(row, classId); });
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

PointSettings PointStore::settings()
{
    const QString classId = requireClass();
    if (std::optional<PointSettings> stored = storedSettings(classId)) {
        return *stored;
    }
    PointSettings defaults;
    defaults.ownerUserId = classId;
    defaults.updatedAt = RecordSync::nowMs();
    // The row is written before saveSettings() posts, so a listener that calls settings() in turn
    // finds it and does not store the defaults again.
    saveSettings(defaults);
    return defaults;
}

// Stores under the current class and stamps the time itself, so the ownerUserId and updatedAt of
// `settings` have no effect. A later save for the same class updates its row through the conflict
// on owner_user_id.
void PointStore::saveSettings(const PointSettings& settings)
{
    const QString classId = requireClass();
    db().execute(
        QStringLiteral("INSERT INTO point_settings(owner_user_id, show_leaderboard, floor_zero, show_tier, show_pet,\n"
                       "                           pet_species, updated_at)\nVALUES(?, ?, ?, ?, ?, ?, ?)\n"
                       "ON CONFLICT(owner_user_id) DO UPDATE SET\n"
                       "  show_leaderboard = excluded.show_leaderboard, floor_zero = excluded.floor_zero,\n"
                       "  show_tier = excluded.show_tier, show_pet = excluded.show_pet,\n"
                       "  pet_species = excluded.pet_species, updated_at = excluded.updated_at"),
        {SQLiteValue::text(classId), SQLiteValue::integer(settings.showLeaderboard ? 1 : 0),
         SQLiteValue::integer(settings.floorZero ? 1 : 0), SQLiteValue::integer(settings.showTier ? 1 : 0),
         SQLiteValue::integer(settings.showPet ? 1 : 0), SQLiteValue::text(settings.petSpecies.rawValue()),
         SQLiteValue::integer(RecordSync::nowMs())});
    postPointDidChange();
}

qint64 PointStore::points(const QString& studentLocalId)
{
    const QString classId = requireClass();
    const SQLiteBinds student{SQLiteValue::text(classId), SQLiteValue::text(studentLocalId)};
    const auto kept = db().query(
        QStringLiteral("SELECT total, outsized FROM point_totals WHERE owner_user_id = ? AND student_local_id = ?"),
        student, [](const SQLiteRow& row) { return std::pair(row.int64(0), row.int64(1)); });
    // A student without a row in point_totals has a total of 0.
    if (kept.isEmpty()) {
        return 0;
    }
    // The pair is (total, outsized); with the flag at zero the kept total is returned as it
    // stands.
    if (kept.first().second == 0) {
        return kept.first().first;
    }
    // A restored entry beyond the bound: summed here rather than by SUM(),
    // which fails on an overflow.
    PointValue::Sum total;
    db().queryRows(QStringLiteral("SELECT delta FROM point_entries\n"
                                  "WHERE owner_user_id = ? AND student_local_id = ? AND deleted_at IS NULL"),
                   student, [&total](const SQLiteRow& row) { total.add(row.int64(0)); });
    return total.total();
}

QList<PointEntry> PointStore::listEntries(const QString& studentLocalId)
{
    const QString classId = requireClass();
    // occur_date holds just a day, so created_at decides the order of entries from the same day.
    return pointEntryTable().list(
        QStringLiteral("WHERE owner_user_id = ? AND student_local_id = ? AND deleted_at IS NULL "
                       "ORDER BY occur_date DESC, created_at DESC"),
        {SQLiteValue::text(classId), SQLiteValue::text(studentLocalId)});
}

// Refuses by throwing PointStoreError, for bad input before the transaction opens and for the
// floor inside it. The returned entry holds the delta that was recorded, which the floor can make
// smaller in size than the one asked for, so callers should show that one.
PointEntry PointStore::apply(const QString& studentLocalId, const QString& title, qint64 delta,
                             const std::optional<QString>& ruleLocalId, const std::optional<QString>& note)
{
    const QString classId = requireClass();
    // Tested after cleaning, so a title of which nothing remains counts as missing.
    const std::optional<QString> reason = TextCleanup::nonempty(TextCleanup::cleanedName(title));
    if (!reason) {
        throw PointStoreError::invalid(QStringLiteral("请填写原因"));
    }
    if (delta == 0) {
        throw PointStoreError::invalid(QStringLiteral("分值不能为 0"));
    }
    if (!PointValue::isWithinLimit(delta)) {
        throw PointStoreError::invalid(QStringLiteral("分值无效"));
    }
    PointEntry entry;
    db().transaction([&] {
        // This read can write: the first settings() call for a class stores its defaults, here as
        // part of this transaction.
        const bool floorZero = settings().floorZero;
        qint64 recorded = delta;
        // Gains, and deductions with the floor off, keep their delta, and the total is not looked
        // up for them.
        if (delta < 0 && floorZero) {
            const qint64 total = points(studentLocalId);
            // A total left below zero from a time without the floor must not
            // turn a deduction into a gain.
            if (total <= 0) {
                throw PointStoreError::invalid(QStringLiteral("积分已为 0，无法再扣"));
            }
            // With a total of 3, a delta of -5 would end at -2, so -3 is recorded and the total
            // stops at 0; a delta of -2 leaves 1 and stays as it is. The sum cannot overflow,
            // since total is above 0 here and delta below it.
            if (total + delta < 0) {
                recorded = -total;
            }
        }
        const qint64 now = RecordSync::nowMs();
        entry.localId = RecordSync::newLocalId();
        entry.ownerUserId = classId;
        entry.studentLocalId = studentLocalId;
        entry.ruleLocalId = ruleLocalId;
        entry.title = *reason;
        entry.delta = recorded;
        entry.occurDate = StudentDateFormat::day(Clock::today());
        entry.note = note ? TextCleanup::nonempty(*note) : std::nullopt;
        // std::nullopt stands for "no earlier row", which holds because the local id was made just
        // above.
        applySyncFields(entry, RecordSync::nextSyncFields(std::nullopt, now));
        upsertEntry(entry);
        postPointDidChange();
    });
    return entry;
}

// Filters on neither deleted_at nor the class, so an entry already marked as deleted is found too.
std::optional<PointEntry> PointStore::loadEntry(const QString& localId)
{
    return pointEntryTable().first(QStringLiteral("WHERE local_id = ? LIMIT 1"),
                                   {SQLiteValue::text(localId)});
}

void PointStore::upsertEntry(const PointEntry& entry)
{
    static const QString sql = RecordSync::upsertSql(
        QStringLiteral("point_entries"), pointEntryTable().columns(), {"owner_user_id", "student_local_id"});
    // Eight values for the eight named columns of pointEntryTable(), in that order;
    // withRecordTail() takes the rest from the entry's bookkeeping fields.
    db().execute(sql, withRecordTail({SQLiteValue::text(entry.localId), SQLiteValue::text(entry.ownerUserId),
                                      SQLiteValue::text(entry.studentLocalId), SQLiteValue::text(entry.ruleLocalId),
                                      SQLiteValue::text(entry.title), SQLiteValue::integer(entry.delta),
                                      SQLiteValue::text(entry.occurDate), SQLiteValue::text(entry.note)},
                                     entry));
}

void PointStore::deleteEntry(const QString& localId)
{
    // The id is not used; the call refuses the deletion when there is no current class.
    requireClass();
    db().transaction([&] {
        // Loaded in the same transaction as the removal, because removeOrMarkPointRecord() is
        // given the sync state of the stored row. An unknown id leaves `entry` empty.
        const std::optional<PointEntry> entry = loadEntry(localId);
        removeOrMarkPointRecord(QStringLiteral("point_entries"), localId, storedSyncRowIfAny(entry));
    });
}

void PointStore::resetSemester()
{
    const QString classId = requireClass();
    // Deletes the rows outright instead of marking them, and without a deleted_at condition, so
    // entries marked earlier go as well.
    db().execute(QStringLiteral("DELETE FROM point_entries WHERE owner_user_id = ?"), {SQLiteValue::text(classId)});
    postPointDidChange();
}
