/*
 * Keeps one class's definitions behind a mutex and a generation number. A reader takes ticket(),
 * queries the rows, then calls fill(); a clear() in between raises the generation and makes that
 * fill a no-op.
 */
#include "storage/AttendanceKindCache.h"

AttendanceKindCache::Ticket AttendanceKindCache::ticket() const
{
    std::lock_guard lock(mutex_);
    return generation_;
}

void AttendanceKindCache::fill(Ticket ticket, const QString& ownerClassId,
                               const QList<AttendanceKindDef>& defs)
{
    // Built before locking to keep the lock short; for a repeated code the last definition wins.
    QHash<QString, AttendanceKindDef> fresh;
    for (const AttendanceKindDef& def : defs) {
        fresh.insert(def.code, def);
    }
    std::lock_guard lock(mutex_);
    // A ticket of 3 is stale once clear() has moved the generation to 4.
    if (ticket != generation_) {
        return;
    }
    owner_ = ownerClassId;
    byCode_.swap(fresh);
}

void AttendanceKindCache::clear()
{
    std::lock_guard lock(mutex_);
    ++generation_;
    owner_.reset();
    byCode_.clear();
}

bool AttendanceKindCache::isFilledFor(const QString& classId) const
{
    std::lock_guard lock(mutex_);
    // An unset owner equals no class id, not even an empty one.
    return owner_ == classId;
}

std::optional<AttendanceKindDef> AttendanceKindCache::find(const QString& classId, const QString& code) const
{
    std::lock_guard lock(mutex_);
    if (owner_ != classId) {
        return std::nullopt;
    }
    const auto it = byCode_.constFind(code);
    if (it == byCode_.cend()) {
        return std::nullopt;
    }
    return *it;
}
