#pragma once

#include "students/StudentArchivePoints.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Where the student archive reads and writes what other features keep about
// a student: points and pets, and work-log entries. Each feature's store
// fills its members at start-up; an empty member reads as nothing recorded
// (no points, pets and tiers off, no rules, no work-log entries).
struct StudentArchiveSources {
    struct PointRule {
        QString localId;
        QString title;
        qint64 delta = 0;
    };
    struct WorkLogLine {
        QString localId;
        // "2025-03-05  ·  家访  ·  <summary line>".
        QString text;
    };

    // Each may throw the store's error; the archive treats a failed read as
    // nothing recorded.
    std::function<StudentArchivePoints(const QString& studentLocalId)> points;
    std::function<QList<PointRule>()> pointRules;
    // Records one entry dated today; throws the store's refusal.
    std::function<void(const QString& studentLocalId, const QString& title, qint64 delta,
                       const std::optional<QString>& ruleLocalId)>
        applyPoints;
    std::function<void(const QString& studentLocalId, const QString& species)> setPetSpecies;
    std::function<void(const QString& studentLocalId)> clearPetSpecies;
    // Entries that link the student, newest first.
    std::function<QList<WorkLogLine>(const QString& studentLocalId)> linkedWorkLogs;

    static StudentArchiveSources& shared();

    // Reads with the failure rules of the archive.
    StudentArchivePoints readPoints(const QString& studentLocalId) const;
    QList<WorkLogLine> readWorkLogs(const QString& studentLocalId) const;
};
