#pragma once

#include "storage/ExamKind.h"
#include "storage/Subject.h"
#include "storage/SyncedRecord.h"

#include <QString>
#include <optional>

// One exam of the class, a row of `score_exams`, with two values computed
// from its live scores whenever it is read.
struct ScoreExam : SyncedRecord {
    QString localId;
    std::optional<QString> serverId;
    QString ownerUserId;
    QString title;
    Subject subject = Subject::chinese();
    ExamKind examKind = ExamKind::unit();
    // "yyyy-MM-dd".
    QString examDate;
    double fullScore = 100;
    std::optional<QString> note;

    int enteredCount = 0;
    std::optional<double> averageScore;

    // A new, unsaved exam held today, with the default full score of Chinese
    // at the class's preferred school stage.
    static ScoreExam blank(const QString& ownerUserId);
};

// Exam lists grow by moving memory, as score lists do.
Q_DECLARE_TYPEINFO(ScoreExam, Q_RELOCATABLE_TYPE);
