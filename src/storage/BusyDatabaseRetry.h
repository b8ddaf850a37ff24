#pragma once

#include <QString>
#include <functional>

// A database another program holds (a sync tool, a database viewer, a copy of
// Kivora started on the same folder some other way) is asked again a few
// times before the caller gives up; each ask itself waits for the database's
// busy timeout.
namespace BusyDatabaseRetry {

// What the start tells the teacher when the database stayed busy; the
// program quits then, since it can neither read nor settle the data.
QString stillBusyMessage();

// Runs `work`, and again after a pause while it fails on a busy database.
// When every try found the database busy, the last busy SQLiteError goes to
// the caller; any other error goes at once.
void run(const std::function<void()>& work);

} // namespace BusyDatabaseRetry
