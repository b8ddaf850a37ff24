#pragma once

#include "storage/Subject.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One homework assignment of a class, a row of `homework_assignments`.
struct HomeworkAssignment : SyncedRecord {
    QString localId;
    QString ownerUserId;
    Subject subject = Subject::other();
    // Never empty once saved.
    QString title;
    // "yyyy-MM-dd".
    QString dueDate;
    std::optional<QString> note;

    // A new, unsaved assignment due today.
    static HomeworkAssignment blank(const QString& ownerUserId, const Subject& subject, const QString& title);

    bool operator==(const HomeworkAssignment&) const = default;
};
