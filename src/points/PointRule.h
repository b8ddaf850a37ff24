#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// A named point change the teacher taps on the board ("课堂发言 +2").
struct PointRule : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString title;
    qint64 delta = 0;
    qint64 sortOrder = 0;
    bool isBuiltin = false;

    QString deltaText() const;
};
