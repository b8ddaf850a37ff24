#pragma once

#include "storage/RecordSync.h"

#include <QString>
#include <optional>

// The delete rule of point rules and entries: a missing or already deleted row
// is refused with "记录不存在"; a row never synchronised is removed, any other
// is marked deleted. Posts the point change. Call inside a transaction.
void removeOrMarkPointRecord(const QString& table, const QString& localId,
                             const std::optional<RecordSync::StoredSyncRow>& stored);
