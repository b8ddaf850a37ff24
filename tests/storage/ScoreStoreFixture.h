/*
 * Extends the student store fixture for tests about exams, scores and the scoreboard. SetUp()
 * registers a counter for data change posts, addExam() stores an exam and hands back the loaded
 * row, and setUpdatedAt() fixes the times that break ties between exams.
 */
#pragma once

#include "StudentStoreFixture.h"
#include "platform/KivoraError.h"
#include "platform/NotificationCenter.h"
#include "storage/ScoreExam.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentScore.h"
#include "storage/StudentStoreError.h"

#include <QObject>
#include <functional>
#include <memory>

// The student store fixture with exams made in one line and
// studentDataDidChange posts counted.
class ScoreStoreFixture : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so posts made during its setup are not counted.
        StudentStoreFixture::SetUp();
        observer_ = std::make_unique<QObject>();
        NotificationCenter::shared().addObserver(StoreNotifications::studentDataDidChange, observer_.get(),
                                                 [this](const QVariantMap&) { ++notifications; });
    }

    void TearDown() override
    {
        observer_.reset();
        StudentStoreFixture::TearDown();
    }

    // Saves an exam of the current class and returns it as stored.
    ScoreExam addExam(const QString& title, const Subject& subject, const QString& day,
                      double fullScore = 100)
    {
        ScoreExam exam = ScoreExam::blank(classId);
        exam.title = title;
        exam.subject = subject;
        exam.examDate = day;
        exam.fullScore = fullScore;
        store().saveExam(exam);
        // Loaded again so that tests see the stored values, such as the trimmed title, and not the
        // ones passed in.
        return store().loadExam(exam.localId);
    }

    static void setUpdatedAt(const QString& table, const QString& localId, qint64 updatedAt)
    {
        // The table name is put into the SQL text because SQLite cannot bind a name as a
        // parameter.
        db().execute(QStringLiteral("UPDATE %1 SET updated_at = ? WHERE local_id = ?").arg(table),
                     {SQLiteValue::integer(updatedAt), SQLiteValue::text(localId)});
    }

    // Tests may set this back to 0 after their own setup.
    int notifications = 0;

private:
    std::unique_ptr<QObject> observer_;
};
