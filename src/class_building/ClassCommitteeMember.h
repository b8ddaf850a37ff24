#pragma once

#include "class_building/ClassCommitteeRole.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One student in one committee role; a role held by several students is several rows.
struct ClassCommitteeMember : SyncedRecord {
    QString localId;
    QString ownerUserId;
    ClassCommitteeRole role = ClassCommitteeRole::Monitor;
    // The role's name as typed: required for Other; for a preset kept only
    // when it differs from the preset's title.
    std::optional<QString> roleTitle;
    std::optional<QString> studentLocalId;
    QString name;
    qint64 sortOrder = 0;

    // The trimmed role title when there is one, else the role's own title.
    QString displayTitle() const;
};
