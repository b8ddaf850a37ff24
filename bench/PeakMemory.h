#pragma once

// The process's resident memory as Linux reports it, for benchmarks that
// state how much an operation needs at its peak.
namespace PeakMemory {

// Starts a new peak at the current resident size, after handing memory the
// allocator keeps but no longer uses back to the system.
void reset();
// The highest resident size since the last reset, in MiB.
double peakMiB();

} // namespace PeakMemory
