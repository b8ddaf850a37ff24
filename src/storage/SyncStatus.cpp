/*
 * Converts sync states to their stored text and back through one table, so both directions agree.
 * The two fallback readers differ only in the state they assume when the text is absent or
 * unknown.
 */
#include "storage/SyncStatus.h"

#include <array>
#include <utility>

namespace {

// A new state needs a row here and a larger array size. The first row also serves as the fallback
// in syncStatusCode.
constexpr std::array<std::pair<SyncStatus, const char*>, 4> codes{{
    {SyncStatus::PendingCreate, "pending_create"},
    {SyncStatus::PendingUpdate, "pending_update"},
    {SyncStatus::PendingDelete, "pending_delete"},
    {SyncStatus::Synced, "synced"},
}};

} // namespace

QString syncStatusCode(SyncStatus status)
{
    for (const auto& [candidate, code] : codes) {
        if (candidate == status) {
            return QString::fromLatin1(code);
        }
    }
    return QString::fromLatin1(codes.front().second);
}

// The match is exact, including case; unknown text gives nothing, leaving the choice of default to
// the caller.
std::optional<SyncStatus> syncStatusFromCode(const QString& code)
{
    for (const auto& [status, candidate] : codes) {
        if (code == QLatin1String(candidate)) {
            return status;
        }
    }
    return std::nullopt;
}

// Unreadable text counts as a record not yet sent.
SyncStatus syncStatusOrPendingCreate(const std::optional<QString>& code)
{
    if (!code) {
        return SyncStatus::PendingCreate;
    }
    return syncStatusFromCode(*code).value_or(SyncStatus::PendingCreate);
}

// Here the same input counts as already synced.
SyncStatus syncStatusOrSynced(const std::optional<QString>& code)
{
    if (!code) {
        return SyncStatus::Synced;
    }
    return syncStatusFromCode(*code).value_or(SyncStatus::Synced);
}
