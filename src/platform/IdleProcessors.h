#pragma once

#include <chrono>

// How many of the processors the calling thread may run on nobody used over a
// short window, as Linux counts them in /proc/stat: 3.5 means three and a half
// were idle.
namespace IdleProcessors {

// Waits `window` on the calling thread; 0 when the counts cannot be read.
double sampled(std::chrono::milliseconds window);

} // namespace IdleProcessors
