#pragma once

#include "backup/AppBackupPreview.h"

#include <QString>

// Backup packages of everything on this computer: export, preview, restore.
// One backup operation runs at a time; a second is refused with
// AppBackupError::Busy. Export and import run off the main thread.
namespace AppBackupService {

// Writes "班主任备份_yyyyMMdd_HHmm.zip" into the temporary folder (with a copy
// in Documents) and returns its path. Nothing is left behind on failure.
QString exportZip();
// Reads only the manifest.
AppBackupPreview preview(const QString& path);
// Restores the package, replacing or merging, and returns the summary for the teacher.
QString importZip(const QString& path, bool replace);

} // namespace AppBackupService
