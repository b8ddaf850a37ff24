/*
 * Repeats a piece of database work while it fails as busy, blocking the calling thread between
 * tries.
 */
#include "storage/BusyDatabaseRetry.h"

#include "storage/SQLiteError.h"

#include <QThread>

namespace {

constexpr int kAttempts = 3;
constexpr unsigned long kPauseMs = 1000;

} // namespace

namespace BusyDatabaseRetry {

QString stillBusyMessage()
{
    return QStringLiteral("数据正忙，请关闭其他使用本机数据的程序后重新打开。");
}

// `work` restarts from its beginning each time, so it must bear repeating. Three tries mean at
// most two pauses.
void run(const std::function<void()>& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            work();
            return;
        } catch (const SQLiteError& error) {
            if (!error.isBusy() || attempt == kAttempts) {
                throw;
            }
        }
        QThread::msleep(kPauseMs);
    }
}

} // namespace BusyDatabaseRetry
