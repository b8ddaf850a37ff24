#pragma once

// The peak resident memory of the benchmark process (Linux), for speed targets
// that also cap memory. Reset before the measured work, read after it.
namespace BenchMemory {

// Starts a new peak from the memory in use now.
void resetPeak();
// The highest resident memory since the last reset, in megabytes.
double peakMegabytes();
// The resident memory now, in megabytes, after the allocator has handed its
// free pages back, so that a difference measures what is still held.
double residentMegabytes();

} // namespace BenchMemory
