#pragma once

// Makes this process see its files as on a file system that makes no locks
// (some network shares): from then on every flock() fails with ENOLCK.
namespace NoFileLocks {

void simulate();

} // namespace NoFileLocks
