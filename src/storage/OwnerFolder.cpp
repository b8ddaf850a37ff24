#include "storage/OwnerFolder.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OwnerFolder {

void remove(const QString& folderName, const QString& ownerId)
{
    // Owner ids come from tables and restored backups, so they are checked
    // before they become part of a path that is removed recursively.
    if (!AppPaths::isSafePathComponent(folderName) || !AppPaths::isSafePathComponent(ownerId)) {
        return;
    }
    const QString path = AppPaths::documentsDirectory() + QLatin1Char('/') + folderName + QLatin1Char('/') + ownerId;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        QFile::remove(path);
        return;
    }
    if (info.isDir()) {
        QDir(path).removeRecursively();
    }
}

} // namespace OwnerFolder
