#pragma once

#include "timetable/TimetableSnapshot.h"

#include <optional>

// The snapshot of the current class's current board, as the screens load it
// (readiness, current board, snapshot); none when any step fails.
namespace CurrentTimetable {

std::optional<TimetableSnapshot> load();

} // namespace CurrentTimetable
