#pragma once

#include <QString>

// The check that comes before writing anything about a student: the student
// must be a live student of the current class. It fails exactly as loading the
// whole student would (no class, or StudentStoreError NotFound) without
// reading the student's records.
namespace StudentPresence {

void requireLive(const QString& studentLocalId);

} // namespace StudentPresence
