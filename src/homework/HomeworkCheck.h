#pragma once

#include "homework/HomeworkStatus.h"
#include "storage/SyncStatus.h"

#include <QHash>
#include <QString>
#include <optional>

// One student's exception for one assignment, a row of `homework_checks`.
struct HomeworkCheck {
    QString localId;
    QString ownerUserId;
    QString assignmentLocalId;
    QString studentLocalId;
    HomeworkStatus status = HomeworkStatus::Missing;
    std::optional<QString> note;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    bool operator==(const HomeworkCheck&) const = default;
};

// The live checks of one assignment keyed by student local id.
using HomeworkChecksMap = QHash<QString, HomeworkCheck>;
