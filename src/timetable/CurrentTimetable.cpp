/*
 * Runs all the store steps in one try block, so a KivoraError from any of them becomes nullopt,
 * while other exceptions reach the caller.
 */
#include "timetable/CurrentTimetable.h"

#include "platform/KivoraError.h"
#include "timetable/TimetableStore.h"

namespace CurrentTimetable {

std::optional<TimetableSnapshot> load()
{
    try {
        TimetableStore& store = TimetableStore::shared();
        store.ensureReady();
        return store.loadSnapshot(store.currentBoard().localId);
    } catch (const KivoraError&) {
        return std::nullopt;
    }
}

} // namespace CurrentTimetable
