#pragma once

#include "storage/PhotoFileStore.h"

// The mistake notebook's photos: Documents/mistake_photos/<class id>/, longest
// side 1600, JPEG quality 72; "照片无法保存" when a photo cannot be written.
namespace MistakePhotoStore {

const PhotoFileStore& files();

} // namespace MistakePhotoStore
