#pragma once

#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One of the class's own student columns, a row of `student_custom_fields`.
struct StudentCustomField : SyncedRecord {
    QString localId;
    QString ownerUserId;
    // The column heading shown and exported.
    QString title;
    int sortOrder = 0;

    // A new column with the title exactly as given, at version 1.
    static StudentCustomField blank(const QString& ownerUserId, const QString& title, int sortOrder);

    // Every field counts; texts compare canonically.
    bool operator==(const StudentCustomField& other) const;
};
