#pragma once

#include "storage/PhotoFileStore.h"

// Class-building photos: Documents/scenery_photos/<class id>/, longest side
// 1800, JPEG quality 74; "照片无法保存" when a photo cannot be written.
namespace SceneryPhotoStore {

const PhotoFileStore& files();

} // namespace SceneryPhotoStore
