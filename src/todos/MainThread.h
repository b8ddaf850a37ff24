#pragma once

#include <functional>

// Runs work on the main thread: at once when already there (or when no
// application exists), otherwise queued to it.
namespace MainThread {

void run(std::function<void()> work);
// Always queued to the main thread's event loop, also from the main thread.
void later(std::function<void()> work);

} // namespace MainThread
