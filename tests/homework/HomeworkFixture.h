/*
 * Sets up what the homework tests share and offers helpers to fill and query it. SetUp fixes the
 * clock, migrates the tables, creates the class and only then reads its id, since the id does not
 * exist before. Students go in by plain SQL, while assignments pass through HomeworkStore.
 */
#pragma once

#include "KivoraTest.h"
#include "homework/HomeworkStore.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/RecordSync.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"

#include <QObject>
#include <QProcess>
#include <memory>

// A migrated database with one current class, students written straight into
// their table, and a count of the homework notifications.
class HomeworkFixture : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        // Holds the date still, so that texts such as 3/5 and file names with 2025-03-05 can be
        // compared literally.
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(8, 30)));
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        classId = ClassStore::shared().currentClassId();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // class.
        ASSERT_FALSE(classId.isEmpty());
        // Registered last, so notifications from the set-up itself are not counted in posts.
        NotificationCenter::shared().addObserver(StoreNotifications::homeworkDidChange, observer_.get(),
                                                 [this](const QVariantMap&) { ++posts; });
    }

    static HomeworkStore& store() { return HomeworkStore::shared(); }
    static SQLiteDatabase& db() { return SQLiteDatabase::shared(); }

    // An empty `owner` means the current class. Nothing is posted, so a test that changes students
    // under an open screen has to post studentDataDidChange itself.
    static QString addStudent(const QString& name, const QString& number, const QString& owner = QString(),
                              const QString& gender = QStringLiteral("male"))
    {
        const QString id = RecordSync::newLocalId();
        db().execute(QStringLiteral("INSERT INTO students (local_id, owner_user_id, name, gender, student_no, "
                                    "created_at, updated_at, sync_status, sync_version) "
                                    "VALUES (?, ?, ?, ?, ?, 1, 1, 'pending_create', 1)"),
                     {SQLiteValue::text(id),
                      SQLiteValue::text(owner.isEmpty() ? ClassStore::shared().currentClassId() : owner),
                      SQLiteValue::text(name), SQLiteValue::text(gender), SQLiteValue::exactText(number)});
        return id;
    }

    // Students "学生1" … numbered "01" …, in number order.
    static QStringList addStudents(int count)
    {
        QStringList ids;
        for (int i = 1; i <= count; ++i) {
            ids.append(addStudent(QStringLiteral("学生%1").arg(i), QStringLiteral("%1").arg(i, 2, 10, QChar('0'))));
        }
        return ids;
    }

    // Returns the assignment as read back from the store, not the one built here, so tests work
    // with what was really saved.
    static HomeworkAssignment assign(const QString& title = QStringLiteral("练习册第 8 页"),
                                     const Subject& subject = Subject::chinese())
    {
        const HomeworkAssignment made = HomeworkAssignment::blank(ClassStore::shared().currentClassId(), subject, title);
        store().saveAssignment(made);
        return *store().loadAssignment(made.localId);
    }

    // A query without rows counts as 0.
    static qint64 count(const QString& sql, const SQLiteBinds& binds = {})
    {
        return db().query(sql, binds, mapFirstColumnInt).value(0);
    }

    // Leaves out checks that are only flagged as deleted; use count to see those as well.
    static qint64 liveChecks(const QString& assignmentId)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM homework_checks WHERE assignment_local_id = ? "
                                    "AND deleted_at IS NULL"),
                     {SQLiteValue::text(assignmentId)});
    }

    // What zbarimg reads in image files, one text per code (its complaints on
    // stderr left out).
    static QStringList zbarTexts(const QStringList& paths)
    {
        // If zbarimg is not installed the result is an empty list and not a failure, so callers
        // have to check how many texts came back.
        QProcess zbar;
        // QR codes only: read as a linear barcode, a row of modules now and
        // then gives zbar a stray number.
        zbar.start("zbarimg", QStringList{"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable"} + paths);
        zbar.waitForFinished(60000);
        return QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QString classId;
    int posts = 0;

private:
    // Made together with the fixture, so it already exists when SetUp registers it as the
    // observer.
    std::unique_ptr<QObject> observer_ = std::make_unique<QObject>();
};
