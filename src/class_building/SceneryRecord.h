#pragma once

#include "class_building/SceneryAlbum.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

// A class-building photo record filed in an album.
struct SceneryRecord : SyncedRecord {
    QString localId;
    QString ownerUserId;
    SceneryAlbum album = SceneryAlbum::Activity;
    // The caption (说明).
    QString title;
    std::optional<QString> note;
    QString occurDate;
    // Paths relative to the class-building photo folder.
    QStringList photos;

    static SceneryRecord blank(const QString& ownerUserId, SceneryAlbum album);
};
