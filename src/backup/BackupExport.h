#pragma once

#include <QString>

// The export behind AppBackupService::exportZip().
namespace BackupExport {

QString run();

} // namespace BackupExport
