#pragma once

#include "storage/ExamKind.h"
#include "storage/SchoolStage.h"

#include <QString>

// The facts every subject of an all-subjects exam shares, entered once on the
// set-up screen.
struct GradeAllSubjectsImportMeta {
    QString examTitle;
    // "yyyy-MM-dd".
    QString examDate;
    ExamKind examKind = ExamKind::midterm();
    // Sets the default full score of every exam the import creates.
    SchoolStage stage = SchoolStage::Junior;
};
