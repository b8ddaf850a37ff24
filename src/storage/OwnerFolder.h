#pragma once

#include <QString>

// The per-class sub-folders of the photo and media folders in Documents.
namespace OwnerFolder {

inline const QString mistakePhotos = QStringLiteral("mistake_photos");
inline const QString sceneryPhotos = QStringLiteral("scenery_photos");
inline const QString workLogMedia = QStringLiteral("worklog_media");

// Removes Documents/<folderName>/<ownerId> with everything in it. An owner id
// that is not one safe path component removes nothing; a link is removed
// without touching its target. Failures are ignored.
void remove(const QString& folderName, const QString& ownerId);

} // namespace OwnerFolder
