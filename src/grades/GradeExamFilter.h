#pragma once

#include <QList>
#include <QString>
#include <optional>

struct ScoreExam;

// The exam list's subject filter, kept per class in the user defaults.
struct GradeExamFilter {
    // A subject code as exams store it; none means every subject.
    std::optional<QString> subjectCode;

    // The exams of the filtered subject, newest day first, one day's exams by
    // title with numbers compared by value (第2次 before 第10次); stable.
    QList<ScoreExam> applied(QList<ScoreExam> exams) const;

    // "kivora.grade.examFilter.subject.<current class id>".
    static QString key();
    static GradeExamFilter current();
    static void setCurrent(const GradeExamFilter& filter);
};
