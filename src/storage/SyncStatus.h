#pragma once

#include <QString>
#include <optional>

// What happened to a record since it was last synchronised.
enum class SyncStatus { PendingCreate, PendingUpdate, PendingDelete, Synced };

// The stored code: "pending_create", "pending_update", "pending_delete", "synced".
QString syncStatusCode(SyncStatus status);
// Exact, case-sensitive match of a stored code; nothing for any other text.
std::optional<SyncStatus> syncStatusFromCode(const QString& code);
// The read rule of the core stores: NULL or an unknown code reads as PendingCreate.
SyncStatus syncStatusOrPendingCreate(const std::optional<QString>& code);
// The read rule of the duty, work-log and point stores: NULL or an unknown code
// reads as Synced.
SyncStatus syncStatusOrSynced(const std::optional<QString>& code);
