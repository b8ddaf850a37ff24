#pragma once

#include "homework/HomeworkAssignment.h"
#include "homework/HomeworkCheck.h"
#include "homework/HomeworkStats.h"
#include "homework/HomeworkStatus.h"
#include "storage/SharedStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The homework assignments of the current class and every student's
// exception for each. Keeps nothing in memory: every call reads the current
// class and the rows it needs afresh, and every write posts homeworkDidChange.
// No current class: ClassStoreError NoClass (except loadAssignment and
// bannerSubtitle).
class HomeworkStore : public SharedStore<HomeworkStore> {
public:
    // Live assignments, newest due day first, then most recently changed.
    QList<HomeworkAssignment> listAssignments();
    // Trims and checks the title, takes today for an empty due day, and stores
    // the assignment in the current class; a deleted one comes back.
    void saveAssignment(const HomeworkAssignment& assignment);
    // Any class, deleted rows included.
    std::optional<HomeworkAssignment> loadAssignment(const QString& localId);
    // Removes the assignment and its checks together, or marks them deleted
    // once the assignment was synchronised.
    void deleteAssignment(const QString& localId);

    HomeworkChecksMap checksMap(const QString& assignmentId);
    // Counts the checks of students still in the class; total is `classSize`.
    HomeworkStats stats(const QString& assignmentId, int classSize);
    // stats() of every assignment of the class at once, keyed by assignment id;
    // an assignment without counted checks is absent.
    QHash<QString, HomeworkStats> statsByAssignment(int classSize);

    // The first scan: while nobody is marked, writes "missing" for each
    // distinct non-empty id in one transaction. Returns whether it wrote.
    bool markAllMissingIfPristine(const QString& assignmentId, const QStringList& studentIds);
    // Submitted removes the student's check; with `toggleSame`, so does the
    // status the student already has.
    void setStatus(const QString& assignmentId, const QString& studentLocalId, HomeworkStatus status,
                   bool toggleSame);
    // True when the status changed (a student without a check counts as submitted).
    bool markStatusByScan(const QString& assignmentId, const QString& studentLocalId, HomeworkStatus status);
    void updateNote(const QString& assignmentId, const QString& studentLocalId, const std::optional<QString>& note);

    // The workbench line of today's homework; never fails.
    QString bannerSubtitle();

private:
    friend SharedStore;

    HomeworkStore() = default;

    void clearCheck(const QString& assignmentId, const QString& studentLocalId);
};
