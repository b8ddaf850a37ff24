#include "mistakes/MistakePhotoStore.h"

#include "mistakes/MistakeStoreError.h"
#include "storage/OwnerFolder.h"

namespace MistakePhotoStore {

const PhotoFileStore& files()
{
    static const PhotoFileStore store({OwnerFolder::mistakePhotos, 1600, 72,
                                       [] { throw MistakeStoreError::invalid(QStringLiteral("照片无法保存")); }});
    return store;
}

QString save(const QImage& image, const QString& ownerId, const QString& recordId)
{
    return files().save(image, ownerId, recordId);
}

void deleteFiles(const QStringList& storedPaths)
{
    files().deleteFiles(storedPaths);
}

void removeRecord(const QString& ownerId, const QString& recordId)
{
    files().removeRecord(ownerId, recordId);
}

void removeOwner(const QString& ownerId)
{
    files().removeOwner(ownerId);
}

} // namespace MistakePhotoStore
