#pragma once

#include "storage/Subject.h"
#include "storage/SyncStatus.h"

#include <QString>
#include <optional>

// One homework assignment of a class, a row of `homework_assignments`.
struct HomeworkAssignment {
    QString localId;
    QString ownerUserId;
    Subject subject = Subject::other();
    // Never empty once saved.
    QString title;
    // "yyyy-MM-dd".
    QString dueDate;
    std::optional<QString> note;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
    std::optional<qint64> deletedAt;
    SyncStatus syncStatus = SyncStatus::PendingCreate;
    qint64 syncVersion = 0;

    // A new, unsaved assignment due today.
    static HomeworkAssignment blank(const QString& ownerUserId, const Subject& subject, const QString& title);

    bool operator==(const HomeworkAssignment&) const = default;
};
