/*
 * Builds one photo file store on the first call and shares it; its failure callback throws
 * SceneryStoreError.
 */
#include "class_building/SceneryPhotoStore.h"

#include "class_building/SceneryStoreError.h"
#include "storage/OwnerFolder.h"

const PhotoFileStore& SceneryPhotoStore::files()
{
    static const PhotoFileStore store({OwnerFolder::sceneryPhotos, 1800, 74,
                                       [] { throw SceneryStoreError::invalid(QStringLiteral("照片无法保存")); }});
    return store;
}
