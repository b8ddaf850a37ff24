#pragma once

#include <functional>

// The pointer over the program's windows says it is at work (Qt::BusyCursor)
// while it waits for an answer from outside, such as the desktop opening a
// file. It ends when the answer comes, or after `limitMs` at the most, so an
// answer that never comes (an opener that waits for the program it started
// to close) cannot leave it busy.
namespace BusyPointer {

// Shows it; the function returned ends it, once however often it is called.
std::function<void()> start(int limitMs);

} // namespace BusyPointer
