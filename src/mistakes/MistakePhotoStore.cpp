/*
 * Builds the mistake notebook's photo store on first use and hands out that same instance on later
 * calls.
 */
#include "mistakes/MistakePhotoStore.h"

#include "mistakes/MistakeStoreError.h"
#include "storage/OwnerFolder.h"

const PhotoFileStore& MistakePhotoStore::files()
{
    static const PhotoFileStore store({OwnerFolder::mistakePhotos, 1600, 72,
                                       [] { throw MistakeStoreError::invalid(QStringLiteral("照片无法保存")); }});
    return store;
}
