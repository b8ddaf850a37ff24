#pragma once

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// The disk under the data folder as a restore sees it: how much room it has,
// and the device each file the restore writes goes through. Tests replace
// both, to fill the disk at a chosen byte or report it full, instead of
// filling a real disk.
namespace BackupDisk {

using FreeSpaceProbe = std::function<qint64(const QString& folder)>;
// Given the open file, the device its bytes go through on their way there.
using WriteThrough = std::function<std::unique_ptr<QIODevice>(QIODevice& file)>;

// Bytes free to the program where `folder` lies; negative when unknown.
qint64 bytesAvailable(const QString& folder);
// What `file` is written through: null for the file itself.
std::unique_ptr<QIODevice> writeThrough(QIODevice& file);

// Empty functions give back the real disk.
void simulate(FreeSpaceProbe probe, WriteThrough through);

} // namespace BackupDisk
