/*
 * Finds the main guardian in one pass over the list, and returns a copy.
 */
#include "storage/StudentAggregate.h"

std::optional<GuardianRecord> StudentAggregate::primaryGuardian() const
{
    const GuardianRecord* primary = nullptr;
    for (const GuardianRecord& guardian : guardians) {
        if (guardian.deletedAt) {
            continue;
        }
        // Strictly less, so the earlier of equals stays: live orders 2, 1, 1 give the second
        // entry.
        if (!primary || guardian.sortOrder < primary->sortOrder) {
            primary = &guardian;
        }
    }
    if (!primary) {
        return std::nullopt;
    }
    return *primary;
}
