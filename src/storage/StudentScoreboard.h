#pragma once

#include "storage/Subject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class StudentRosterSort;
struct ScoreExam;
struct StudentScore;

// The latest exam of every subject and each student's mark in it, by which
// the roster and the class ranking order students.
struct StudentScoreboard {
    // The day of the class's newest exam.
    std::optional<QString> latestDate;
    // Subjects with at least one exam, the subject of the newest exam first.
    QList<Subject> subjects;
    // Per student, the marks of the latest exams of every subject added up, in
    // the exams' own points.
    QHash<QString, double> totalByStudent;
    // Per subject code, the marks of that subject's latest exam by student.
    QHash<QString, QHash<QString, double>> latestBySubject;

    // The line that explains a roster order; nothing when the order has none
    // or there are no scores to order by.
    std::optional<QString> caption(const StudentRosterSort& sort) const;

    // `exams` newest first as listExams() gives them, `scores` as listAllScores().
    static StudentScoreboard from(const QList<ScoreExam>& exams, const QList<StudentScore>& scores);
};
