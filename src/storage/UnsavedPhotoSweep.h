#pragma once

#include "storage/PhotoFileStore.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The photos an editor wrote for its record that the stored row does not
// list, removed once: when the editor closes (sweep()) or at the latest when
// it is destroyed. The row decides, not whether the editor opened the record
// as new: a load that failed at opening must not cost a stored record its
// photos, and a failed save may have written files.
class UnsavedPhotoSweep {
public:
    // `storedPhotos` reads the photos the record's row lists (see
    // PhotoFileStore::photosOf); `files` must outlive the sweep.
    UnsavedPhotoSweep(const PhotoFileStore& files, QString ownerId, QString recordId,
                      std::function<std::optional<QStringList>()> storedPhotos)
        : files_(files)
        , ownerId_(std::move(ownerId))
        , recordId_(std::move(recordId))
        , storedPhotos_(std::move(storedPhotos))
    {
    }
    // The sweep of `record`'s photos, whose row `store` loads.
    template <typename Store, typename Record>
    UnsavedPhotoSweep(const PhotoFileStore& files, Store& store, const Record& record)
        : UnsavedPhotoSweep(files, record.ownerUserId, record.localId, [&store, id = record.localId] {
            return PhotoFileStore::photosOf(store.load(id));
        })
    {
    }
    ~UnsavedPhotoSweep() { sweep(); }

    UnsavedPhotoSweep(const UnsavedPhotoSweep&) = delete;
    UnsavedPhotoSweep& operator=(const UnsavedPhotoSweep&) = delete;

    void sweep()
    {
        if (!std::exchange(swept_, true)) {
            files_.removeUnlisted(ownerId_, recordId_, storedPhotos_);
        }
    }

private:
    const PhotoFileStore& files_;
    QString ownerId_;
    QString recordId_;
    std::function<std::optional<QStringList>()> storedPhotos_;
    bool swept_ = false;
};
