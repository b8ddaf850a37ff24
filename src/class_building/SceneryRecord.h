#pragma once

#include "class_building/SceneryAlbum.h"
#include "storage/SyncStatus.h"

#include <QString>
#include <QStringList>
#include <optional>

// A class-building photo record filed in an album.
struct SceneryRecord {
    QString localId;
    QString ownerUserId;
    SceneryAlbum album = SceneryAlbum::Activity;
    // The caption (说明).
    QString title;
    std::optional<QString> note;
    QString occurDate;
    // Paths relative to the class-building photo folder.
    QStringList photos;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    static SceneryRecord blank(const QString& ownerUserId, SceneryAlbum album);
};
