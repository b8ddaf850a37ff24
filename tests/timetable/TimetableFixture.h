/*
 * Sets up a migrated database with a current class and gives timetable tests short helpers for
 * querying it and for building lessons. SetUp also subscribes to two store notifications and
 * records their names in delivery order, so a test can check what was announced. The lesson
 * helpers combine the class remembered in SetUp with the board that is current at the time of the
 * call, so they fit together only while that class stays current.
 */
#pragma once

#include "KivoraTest.h"
#include "platform/NotificationCenter.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StoreNotifications.h"
#include "storage/StudentStore.h"
#include "timetable/TimetableStore.h"

#include <QObject>
#include <QStringList>
#include <memory>

// A migrated database with one current class, and a record of the timetable
// and swap notifications delivered.
class TimetableFixture : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        classId = ClassStore::shared().currentClassId();
        // Stops this SetUp when there is no class, and GoogleTest then skips the test body. The
        // SetUp of a derived fixture still runs on after the call.
        ASSERT_FALSE(classId.isEmpty());
        observer = std::make_unique<QObject>();
        for (const QString& name :
             {StoreNotifications::timetableDidChange, StoreNotifications::swapDidChange}) {
            // The callback copies name, since the list it is looped from is gone after SetUp, and
            // holds a pointer to the fixture.
            NotificationCenter::shared().addObserver(
                name, observer.get(), [this, name](const QVariantMap&) { posted.append(name); });
        }
    }
    void TearDown() override
    {
        // The observer goes first, while the fixture its callbacks point to still exists.
        observer.reset();
        KivoraTest::TearDown();
    }

    static TimetableStore& store() { return TimetableStore::shared(); }
    static SQLiteDatabase& db() { return SQLiteDatabase::shared(); }

    static qint64 count(const QString& sql, const SQLiteBinds& binds = {})
    {
        // The 0 is the row index. A query without rows gives a default value, here 0, so it cannot
        // be told apart from a stored zero.
        return db().query(sql, binds, mapFirstColumnInt).value(0);
    }
    static QString text(const QString& sql, const SQLiteBinds& binds = {})
    {
        return db().query(sql, binds, [](const SQLiteRow& row) { return row.text(0); }).value(0);
    }
    static QStringList texts(const QString& sql, const SQLiteBinds& binds = {})
    {
        return QStringList(db().query(sql, binds, [](const SQLiteRow& row) { return row.text(0); }));
    }

    // Another class, made current.
    static QString switchToNewClass(const QString& name)
    {
        SchoolClass other = SchoolClass::blank();
        other.name = name;
        const QString id = ClassStore::shared().save(other).localId;
        // The classId member keeps the former class. A test that switches must use the returned id
        // wherever it means the new one.
        ClassStore::shared().switchTo(id);
        return id;
    }

    static TimetablePeriod periodTitled(const QString& title)
    {
        for (const TimetablePeriod& period : store().listPeriods(store().currentBoard().localId)) {
            if (period.title == title) {
                return period;
            }
        }
        // Records a failure without leaving the caller, which goes on with a blank period. A fatal
        // assertion could not be used here, as the function returns a value.
        ADD_FAILURE() << "no period " << title.toStdString();
        return {};
    }

    // A lesson of the current board, not yet saved.
    TimetableLesson lessonAt(TimetableWeekday day, const QString& periodTitle,
                             const QString& subject = "chinese",
                             TimetableWeekRule rule = TimetableWeekRule::Every,
                             const QString& weeks = QString())
    {
        TimetableLesson lesson = TimetableLesson::blank(classId, store().currentBoard().localId, day,
                                                        periodTitled(periodTitle).localId, rule);
        lesson.subject = Subject(subject);
        // Without weeks the lesson keeps what blank() gave it, so a custom rule needs the weeks
        // argument as well.
        if (!weeks.isEmpty()) {
            lesson.weekCustom = weeks;
        }
        return lesson;
    }

    TimetableLesson savedLesson(TimetableWeekday day, const QString& periodTitle,
                                const QString& subject = "chinese",
                                TimetableWeekRule rule = TimetableWeekRule::Every,
                                const QString& weeks = QString())
    {
        TimetableLesson lesson = lessonAt(day, periodTitle, subject, rule, weeks);
        store().saveLesson(lesson, false);
        return lesson;
    }

    QString classId;
    // Repeats are kept, so one entry means exactly one delivery since the last clear.
    QStringList posted;
    std::unique_ptr<QObject> observer;
};
