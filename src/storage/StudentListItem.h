#pragma once

#include "storage/GuardianRelation.h"
#include "storage/StudentProfile.h"
#include "storage/SyncStatus.h"

#include <QList>
#include <QString>
#include <optional>

// The roster row by which every feature refers to a student. The guardian
// fields describe the primary guardian and are all missing when there is none.
struct StudentListItem {
    QString localId;
    QString name;
    Gender gender = Gender::Male;
    QString studentNo;
    QString ethnicity;
    std::optional<QString> guardianName;
    std::optional<QString> guardianPhone;
    std::optional<GuardianRelation> guardianRelation;
    QList<FamilySituation> familySituations;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 updatedAt = 0;
};
