#pragma once

#include "mistakes/MistakeSource.h"
#include "mistakes/MistakeWrongType.h"
#include "storage/Subject.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <QStringList>
#include <optional>

// A question a student (or the whole class) got wrong.
struct MistakeRecord : SyncedRecord {
    QString localId;
    QString ownerUserId;
    // LinkedStudentIds text; none means the whole class.
    std::optional<QString> studentLocalId;
    Subject subject = Subject::other();
    QString title;
    MistakeSource source = MistakeSource::Homework;
    MistakeWrongType wrongType = MistakeWrongType::Other;
    std::optional<QString> note;
    QString occurDate;
    // Paths relative to the mistake photo folder.
    QStringList photos;
    // Set while mastered (已掌握); none while still to be corrected (待订正).
    std::optional<qint64> masteredAt;

    // A new unsaved record dated today: homework, cause other, no photos.
    static MistakeRecord blank(const QString& ownerUserId, const std::optional<QString>& studentLocalId,
                               const Subject& subject);

    bool isPending() const { return !masteredAt.has_value(); }
    bool isWholeClass() const { return !studentLocalId.has_value(); }
};
