// Each class's attendance kinds: seeding of the built-ins, the cached
// definitions, saving, deleting and restoring.
#include "storage/AttendanceKind.h"
#include "storage/AttendanceKindCache.h"
#include "storage/AttendanceKindDef.h"
#include "storage/AttendanceRows.h"
#include "storage/ClassStore.h"
#include "storage/NameRules.h"
#include "storage/RecordColumns.h"
#include "storage/RecordSyncFields.h"
#include "storage/StoreDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "storage/StudentStoreError.h"
#include "storage/TextCleanup.h"

#include <exception>
#include <functional>

namespace {

const QString kindsTable = QStringLiteral("attendance_kinds");

AttendanceKindCache& kindDefCache()
{
    static AttendanceKindCache cache;
    return cache;
}

// Runs `body` as one unit, also when a caller's transaction is already open:
// a failure takes back every row the body wrote.
void inSavepoint(const std::function<void()>& body)
{
    db().runExclusive([&] {
        db().execute(QStringLiteral("SAVEPOINT attendance_kinds_write"));
        try {
            body();
        } catch (...) {
            try {
                db().execute(QStringLiteral("ROLLBACK TO attendance_kinds_write"));
                db().execute(QStringLiteral("RELEASE attendance_kinds_write"));
            } catch (const std::exception&) {
                // The body's failure is the one the caller needs to see.
            }
            throw;
        }
        db().execute(QStringLiteral("RELEASE attendance_kinds_write"));
    });
}

AttendanceKindDef newBuiltinDef(const QString& classId, const AttendanceKind& kind, int order)
{
    AttendanceKindDef def;
    def.localId = RecordSync::newLocalId();
    def.ownerUserId = classId;
    def.code = kind.rawValue;
    def.title = AttendanceKind::builtinTitle(kind);
    def.colorHex = AttendanceKind::builtinColorHex(kind);
    def.sortOrder = order;
    def.isBuiltin = true;
    applySyncFields(def, RecordSync::nextSyncFields(std::nullopt, RecordSync::nowMs()));
    return def;
}

// A class is seeded only while it has no kind rows at all, marked ones
// included. The five rows go in together, so a failure never leaves a class
// with part of the built-ins and no way to be seeded again.
void ensureAttendanceKinds(const QString& classId)
{
    inSavepoint([&] {
        const qint64 rows =
            db().query(QStringLiteral("SELECT COUNT(*) FROM attendance_kinds WHERE owner_user_id = ?"),
                       {SQLiteValue::text(classId)}, mapFirstColumnInt)
                .value(0);
        if (rows > 0) {
            return;
        }
        const QList<AttendanceKind>& builtins = AttendanceKind::builtins();
        for (qsizetype order = 0; order < builtins.size(); ++order) {
            AttendanceRows::upsertKind(newBuiltinDef(classId, builtins[order], static_cast<int>(order)));
        }
    });
}

std::optional<AttendanceKindDef> loadAttendanceKind(const QString& localId)
{
    return AttendanceRows::kindTable().first(QStringLiteral("WHERE local_id = ? LIMIT 1"),
                                             {SQLiteValue::text(localId)});
}

QHash<QString, AttendanceKindDef> allKindsByCode(const QString& classId)
{
    QHash<QString, AttendanceKindDef> byCode;
    const auto defs = AttendanceRows::kindTable().list(QStringLiteral("WHERE owner_user_id = ?"),
                                                       {SQLiteValue::text(classId)});
    for (const AttendanceKindDef& def : defs) {
        byCode.insert(def.code, def);
    }
    return byCode;
}

// A built-in kind back as it was shipped, keeping its identity. A kind the
// teacher had deleted comes back as if new.
AttendanceKindDef restoredBuiltin(const AttendanceKindDef& stored, int order, qint64 now)
{
    AttendanceKindDef def = stored;
    const AttendanceKind kind{stored.code};
    def.title = AttendanceKind::builtinTitle(kind);
    def.colorHex = AttendanceKind::builtinColorHex(kind);
    def.sortOrder = order;
    def.isBuiltin = true;
    applySyncFields(def, RecordSync::nextSyncFields(storedSyncRowOf(stored), now));
    if (stored.deletedAt) {
        def.syncStatus = SyncStatus::PendingCreate;
    }
    return def;
}

void forgetKindsAndNotify()
{
    kindDefCache().clear();
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
}

} // namespace

QList<AttendanceKindDef> StudentStore::listAttendanceKinds()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    ensureAttendanceKinds(classId);
    const AttendanceKindCache::Ticket ticket = kindDefCache().ticket();
    const QList<AttendanceKindDef> defs =
        AttendanceRows::kindTable().list(QStringLiteral("WHERE owner_user_id = ? AND deleted_at IS NULL "
                                                        "ORDER BY sort_order ASC, created_at ASC"),
                                         {SQLiteValue::text(classId)});
    kindDefCache().fill(ticket, classId, defs);
    return defs;
}

void StudentStore::forgetCachedAttendanceKinds()
{
    kindDefCache().clear();
}

std::optional<AttendanceKindDef> StudentStore::cachedKindDef(const QString& code)
{
    const QString classId = ClassStore::shared().currentClassId();
    if (!kindDefCache().isFilledFor(classId)) {
        try {
            listAttendanceKinds();
        } catch (const std::exception&) {
            // Titles and colours then fall back to the built-in table.
        }
    }
    // Only the current class's definitions answer: after a failed reload the
    // cache may still hold another class's.
    return kindDefCache().find(classId, code);
}

QString StudentStore::checkedAttendanceKindTitle(const AttendanceKindDef& def)
{
    ClassStore::shared().requireCurrentClassId();
    const QString title =
        NameRules::validated(def.title, NameRules::kAttendanceKindTitleLimit,
                             QStringLiteral("请填写类型名称"), QStringLiteral("名称请控制在 8 个字以内"));
    for (const AttendanceKindDef& live : listAttendanceKinds()) {
        if (TextCleanup::cleanedName(live.title) == title && live.localId != def.localId) {
            throw StudentStoreError::invalid(QStringLiteral("已有同名类型"));
        }
    }
    return title;
}

void StudentStore::saveAttendanceKind(const AttendanceKindDef& def)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString title = checkedAttendanceKindTitle(def);
    const qint64 now = RecordSync::nowMs();
    const auto stored = loadAttendanceKind(def.localId);
    // The row would keep its class on conflict: a definition of another class
    // must not be changed from this one.
    if (stored && stored->ownerUserId != classId) {
        throw StudentStoreError(StudentStoreError::Case::NotFound);
    }
    AttendanceKindDef saved = def;
    saved.ownerUserId = classId;
    saved.title = title;
    if (stored) {
        saved.code = stored->code;
        saved.isBuiltin = stored->isBuiltin;
        applySyncFields(saved, RecordSync::nextSyncFields(storedSyncRowOf(*stored), now));
    } else {
        applySyncFields(saved, RecordSync::nextSyncFields(std::nullopt, now));
    }
    AttendanceRows::upsertKind(saved);
    forgetKindsAndNotify();
}

void StudentStore::deleteAttendanceKind(const AttendanceKindDef& def)
{
    if (listAttendanceKinds().size() < 2) {
        throw StudentStoreError::invalid(QStringLiteral("至少保留一种异常类型"));
    }
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const qint64 now = RecordSync::nowMs();
    const auto stored = loadAttendanceKind(def.localId);
    if (!stored || stored->deletedAt || stored->ownerUserId != classId) {
        return;
    }
    db_.transaction(
        [&] { RecordSync::deleteOrMarkLocked(kindsTable, stored->localId, storedSyncRowOf(*stored), now); });
    forgetKindsAndNotify();
}

void StudentStore::restoreBuiltinAttendanceKinds()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    ensureAttendanceKinds(classId);
    const qint64 now = RecordSync::nowMs();
    const QHash<QString, AttendanceKindDef> byCode = allKindsByCode(classId);
    inSavepoint([&] {
        const QList<AttendanceKind>& builtins = AttendanceKind::builtins();
        for (qsizetype index = 0; index < builtins.size(); ++index) {
            const int order = static_cast<int>(index);
            const auto stored = byCode.constFind(builtins[index].rawValue);
            AttendanceRows::upsertKind(stored != byCode.cend()
                                           ? restoredBuiltin(*stored, order, now)
                                           : newBuiltinDef(classId, builtins[index], order));
        }
    });
    forgetKindsAndNotify();
}
