#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One change of one student's points: a line of the ledger.
struct PointEntry : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString studentLocalId;
    // The rule applied; none for a custom score.
    std::optional<QString> ruleLocalId;
    QString title;
    // The change as recorded, after the floor at zero.
    qint64 delta = 0;
    QString occurDate;
    std::optional<QString> note;

    QString deltaText() const;
};
