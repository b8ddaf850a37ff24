/*
 * Reduces a class's exams and scores to one counting exam per subject, and words the line that
 * explains a roster sorted by those marks. The builder first walks the exams to settle which one
 * counts, then the scores, so the exam list must arrive newest first. The caption only reads the
 * finished tables and the currently chosen subject.
 */
#include "storage/StudentScoreboard.h"

#include "storage/ScoreExam.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentScore.h"
#include "storage/SubjectCatalog.h"

std::optional<QString> StudentScoreboard::caption(const StudentRosterSort& sort) const
{
    switch (sort.value()) {
    case StudentRosterSort::Case::Points:
        return QStringLiteral("积分高的在前");
    case StudentRosterSort::Case::TotalScore:
        if (subjects.isEmpty()) {
            return std::nullopt;
        }
        return QStringLiteral("各科最新成绩相加，高分在前");
    case StudentRosterSort::Case::SubjectScore: {
        const QString code = StudentRosterSort::currentSubject().code();
        if (latestBySubject.value(code).isEmpty()) {
            return std::nullopt;
        }
        return SubjectCatalog::title(code) + QStringLiteral("最近一次考试，高分在前");
    }
    case StudentRosterSort::Case::StudentNo:
    case StudentRosterSort::Case::Name:
    case StudentRosterSort::Case::Updated:
        return std::nullopt;
    }
    return std::nullopt;
}

StudentScoreboard StudentScoreboard::from(const QList<ScoreExam>& exams, const QList<StudentScore>& scores)
{
    StudentScoreboard board;
    if (!exams.isEmpty()) {
        board.latestDate = exams.first().examDate;
    }
    // Subject code to the id of its latest exam; of two exams on one day the
    // one updated last comes first in `exams` and counts.
    QHash<QString, QString> latestExamBySubject;
    for (const ScoreExam& exam : exams) {
        if (!latestExamBySubject.contains(exam.subject.code())) {
            latestExamBySubject.insert(exam.subject.code(), exam.localId);
            board.subjects.append(exam.subject);
        }
    }
    for (const StudentScore& score : scores) {
        const auto latest = latestExamBySubject.constFind(score.subject.code());
        // A student with 80 in March's maths exam and 90 in May's gets only the 90; one who missed
        // May's gets no maths entry and nothing toward the total.
        if (latest == latestExamBySubject.constEnd() || *latest != score.examLocalId) {
            continue;
        }
        // Expects one score per student and exam: a repeat would replace the mark here but add to
        // the total twice.
        board.latestBySubject[score.subject.code()].insert(score.studentLocalId, score.score);
        board.totalByStudent[score.studentLocalId] += score.score;
    }
    return board;
}
