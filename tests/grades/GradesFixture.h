/*
 * Adds exams and scores to the student store, so a grade test can set up its data in a few lines
 * and read back what was saved. An exam's local id ties it to its scores, so an exam has to be
 * added before scores are set for it. Derived fixtures call this SetUp first.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "storage/ExamKindCatalog.h"
#include "storage/ScoreExam.h"
#include "storage/StudentScore.h"
#include "storage/SubjectCatalog.h"

#include <QHash>
#include <QStringList>

// A class with students and small builders of exams and scores.
class GradesFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        // These caches are reached through static calls, so custom subjects and kinds could
        // otherwise carry over from an earlier test in the same process.
        SubjectCatalog::resetCustomCache();
        ExamKindCatalog::resetCustomCache();
    }

    // Students 学生1 … 学生N with numbers 01 … N.
    static QStringList addStudents(int count)
    {
        QStringList ids;
        for (int i = 1; i <= count; ++i) {
            // Padded to two digits: 7 becomes 07 and 12 stays 12.
            ids.append(addStudent(QStringLiteral("学生%1").arg(i), QStringLiteral("%1").arg(i, 2, 10, QChar('0'))));
        }
        return ids;
    }

    static ScoreExam addExam(const QString& title, const Subject& subject, const QString& date, double fullScore = 100,
                             const ExamKind& kind = ExamKind::unit())
    {
        // The exam belongs to the class that is current at the time of the call.
        ScoreExam exam = ScoreExam::blank(ClassStore::shared().currentClassId());
        exam.title = title;
        exam.subject = subject;
        exam.examDate = date;
        exam.fullScore = fullScore;
        exam.examKind = kind;
        store().saveExam(exam);
        return exam;
    }

    static void setScores(const ScoreExam& exam, const QHash<QString, double>& scores)
    {
        QHash<QString, std::optional<double>> marks;
        for (auto entry = scores.cbegin(); entry != scores.cend(); ++entry) {
            marks.insert(entry.key(), entry.value());
        }
        store().saveExamScores(exam.localId, marks);
    }

    static QHash<QString, double> storedScores(const QString& examLocalId)
    {
        QHash<QString, double> scores;
        const QHash<QString, StudentScore> stored = store().scoresMap(examLocalId);
        for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
            scores.insert(entry.key(), entry->score);
        }
        return scores;
    }
};
