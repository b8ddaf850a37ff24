#pragma once

#include "homework/HomeworkStatus.h"
#include "storage/SyncedRecord.h"

#include <QHash>
#include <QString>
#include <optional>

// One student's exception for one assignment, a row of `homework_checks`.
struct HomeworkCheck : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString assignmentLocalId;
    QString studentLocalId;
    HomeworkStatus status = HomeworkStatus::Missing;
    std::optional<QString> note;

    bool operator==(const HomeworkCheck&) const = default;
};

// The live checks of one assignment keyed by student local id.
using HomeworkChecksMap = QHash<QString, HomeworkCheck>;
