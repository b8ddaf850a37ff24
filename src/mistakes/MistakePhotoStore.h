#pragma once

#include "storage/PhotoFileStore.h"

// The mistake notebook's photos: Documents/mistake_photos/<class id>/, longest
// side 1600, JPEG quality 72; "照片无法保存" when a photo cannot be written.
namespace MistakePhotoStore {

const PhotoFileStore& files();

QString save(const QImage& image, const QString& ownerId, const QString& recordId);
void deleteFiles(const QStringList& storedPaths);
void removeRecord(const QString& ownerId, const QString& recordId);
void removeOwner(const QString& ownerId);
inline QString encode(const QStringList& paths) { return PhotoFileStore::encode(paths); }
inline QStringList decode(const std::optional<QString>& text) { return PhotoFileStore::decode(text); }

} // namespace MistakePhotoStore
