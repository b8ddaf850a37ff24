#pragma once

#include "worklog/WorkLogMediaKind.h"

#include <QString>
#include <optional>

// One file attached to a work-log record. `path` is "<class id>/<stored name>"
// inside the media folder; `fileName` is what the teacher sees.
struct WorkLogAttachment {
    QString id;
    WorkLogMediaKind kind = WorkLogMediaKind::File;
    QString path;
    QString fileName;
    std::optional<qint64> durationMs;

    bool operator==(const WorkLogAttachment&) const = default;
};
