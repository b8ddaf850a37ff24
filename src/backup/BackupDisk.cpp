/*
 * Answers how much room a folder has and which device a file is written through, from two
 * replaceable functions that share one mutex. With neither set, the answers come from QStorageInfo
 * and null.
 */
#include "backup/BackupDisk.h"

#include <QIODevice>
#include <QMutex>
#include <QStorageInfo>

namespace {

QMutex simulationMutex;
BackupDisk::FreeSpaceProbe simulatedProbe;
BackupDisk::WriteThrough simulatedThrough;

} // namespace

namespace BackupDisk {

qint64 bytesAvailable(const QString& folder)
{
    {
        QMutexLocker lock(&simulationMutex);
        if (simulatedProbe) {
            // Called with the mutex held, so a probe must not call back into BackupDisk.
            return simulatedProbe(folder);
        }
    }
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

std::unique_ptr<QIODevice> writeThrough(QIODevice& file)
{
    QMutexLocker lock(&simulationMutex);
    return simulatedThrough ? simulatedThrough(file) : nullptr;
}

void simulate(FreeSpaceProbe probe, WriteThrough through)
{
    QMutexLocker lock(&simulationMutex);
    simulatedProbe = std::move(probe);
    simulatedThrough = std::move(through);
}

} // namespace BackupDisk
