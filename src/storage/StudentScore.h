#pragma once

#include "storage/ExamKind.h"
#include "storage/Subject.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One student's mark in one exam, a row of `student_scores`, with the exam
// fields it is shown, ordered and summarised by. Those travel with the score
// and are never written back.
struct StudentScore : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString examLocalId;
    QString studentLocalId;
    QString ownerUserId;
    // In the exam's own points, not a percentage.
    double score = 0;
    std::optional<QString> comment;

    QString examTitle;
    Subject subject = Subject::other();
    ExamKind examKind = ExamKind::quiz();
    QString examDate;
    double fullScore = 100;
};

// Lists of tens of thousands of scores grow by moving memory, not element by
// element.
Q_DECLARE_TYPEINFO(StudentScore, Q_RELOCATABLE_TYPE);
