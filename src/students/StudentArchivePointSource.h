#pragma once

#include "students/StudentArchivePoints.h"

// The archive's view of the points store.
namespace StudentArchivePointSource {

// A student's points, pet and ledger; each read that fails falls back on its
// own (settings: pets and tiers off; total: 0; pet: the class default, else
// the dragon; ledger: empty).
StudentArchivePoints read(const QString& studentLocalId);

// Makes the archive read and write points through the points store.
void install();

} // namespace StudentArchivePointSource
