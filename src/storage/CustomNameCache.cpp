/*
 * Caches names by code behind a mutex and replaces them as a whole, so readers see either the old
 * set or the new one. Loading and sorting happen outside the lock.
 */
#include "storage/CustomNameCache.h"

#include <algorithm>
#include <exception>

void CustomNameCache::replace(const QList<QPair<QString, QString>>& pairs)
{
    QHash<QString, QString> fresh;
    for (const auto& [code, name] : pairs) {
        fresh.insert(code, name);
    }
    std::lock_guard lock(mutex_);
    // The old names move into `fresh`, which is destroyed after the lock is released.
    namesByCode_.swap(fresh);
    loaded_ = true;
}

void CustomNameCache::reload(const std::function<QList<QPair<QString, QString>>()>& load)
{
    QList<QPair<QString, QString>> pairs;
    try {
        pairs = load();
    } catch (const std::exception&) {
        // A failed load still ends in replace(), so isLoaded() becomes true with no names.
        pairs.clear();
    }
    replace(pairs);
}

void CustomNameCache::clear()
{
    std::lock_guard lock(mutex_);
    namesByCode_.clear();
    loaded_ = false;
}

bool CustomNameCache::isLoaded() const
{
    std::lock_guard lock(mutex_);
    return loaded_;
}

std::optional<QString> CustomNameCache::name(const QString& code) const
{
    std::lock_guard lock(mutex_);
    const auto it = namesByCode_.constFind(code);
    // Nothing means an unknown code; a stored empty name is still returned.
    if (it == namesByCode_.cend()) {
        return std::nullopt;
    }
    return *it;
}

QStringList CustomNameCache::sortedCodes() const
{
    QStringList codes;
    {
        std::lock_guard lock(mutex_);
        codes = namesByCode_.keys();
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

QHash<QString, QString> CustomNameCache::snapshot() const
{
    std::lock_guard lock(mutex_);
    return namesByCode_;
}
