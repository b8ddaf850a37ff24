#pragma once

#include <QString>

// The restore behind AppBackupService::importZip().
namespace BackupImport {

QString run(const QString& path, bool replace);

} // namespace BackupImport
