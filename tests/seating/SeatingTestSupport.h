/*
 * Lets seating tests write and check a chart as lines of text, and gives them a database to store
 * it in. A test draws a grid, runs the seating code on it and turns the result back into text to
 * compare, so a failure prints as a readable plan. Small builders supply students and pairs
 * without touching storage. Tests that do need storage derive from the fixture, which prepares the
 * shared stores first and then offers raw SQL reads beside helpers that save through those stores.
 */
#pragma once

#include "KivoraTest.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "seating/SeatingAvoidPair.h"
#include "seating/SeatingChart.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SchoolClass.h"
#include "storage/StoreNotifications.h"
#include "storage/HealthRecord.h"
#include "storage/ResidenceRecord.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace SeatingTest {

// A chart of the given grid built from text rows: "." empty, "#" blocked, any
// other word a student id; words separated by spaces.
inline SeatingChart chartOf(const QStringList& rows, const QList<qint64>& aisles = {})
{
    SeatingChart chart;
    chart.localId = QStringLiteral("chart");
    chart.title = SeatingChart::defaultTitle();
    chart.rows = rows.size();
    // The first row sets the width, so no later row may hold more words: {"a . #", "b c ."} gives
    // 2 rows and 3 columns.
    chart.cols = rows.isEmpty() ? 0 : rows.first().split(u' ', Qt::SkipEmptyParts).size();
    chart.aisles = aisles;
    // Needs rows and cols set first, and must come before the loop, which writes through the seat
    // pointers unchecked.
    chart.ensureSeats();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList words = rows.at(r).split(u' ', Qt::SkipEmptyParts);
        for (qsizetype c = 0; c < words.size(); ++c) {
            SeatingSeat* seat = chart.seat(r, c);
            if (words.at(c) == QLatin1String("#")) {
                seat->isBlocked = true;
            } else if (words.at(c) != QLatin1String(".")) {
                seat->studentLocalId = words.at(c);
            }
        }
    }
    return chart;
}

// The chart back as text rows in the form chartOf reads ("#" wins over a student).
inline QStringList rowsOf(const SeatingChart& chart)
{
    QStringList rows;
    for (qint64 r = 0; r < chart.rows; ++r) {
        QStringList words;
        for (qint64 c = 0; c < chart.cols; ++c) {
            const SeatingSeat* seat = chart.seat(r, c);
            // Words come back joined by one space, so "a  #" read by chartOf returns as "a #".
            words.append(seat->isBlocked ? QStringLiteral("#") : seat->studentLocalId.value_or(QStringLiteral(".")));
        }
        rows.append(words.join(u' '));
    }
    return rows;
}

inline SeatingAvoidPair pair(const QString& a, const QString& b)
{
    // The joined id depends on order: "a" with "b" gives "ab", swapped "ba".
    return SeatingAvoidPair{a + b, QString(), a, b, 0};
}

inline StudentListItem student(const QString& id, const QString& number, Gender gender = Gender::Male,
                               const QString& name = QString())
{
    StudentListItem item;
    item.localId = id;
    item.studentNo = number;
    item.gender = gender;
    item.name = name.isEmpty() ? id : name;
    return item;
}

// Counts the seating change notifications posted while it lives.
class SeatingPostCounter {
public:
    SeatingPostCounter()
    {
        // The callback holds this object's address, so the counter must stay where it was built.
        NotificationCenter::shared().addObserver(StoreNotifications::seatingDidChange, context_.get(),
                                                 [this](const QVariantMap&) { ++count; });
    }
    int count = 0;

private:
    std::unique_ptr<QObject> context_ = std::make_unique<QObject>();
};

} // namespace SeatingTest

// A migrated database with one current class.
class SeatingStoreFixture : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        classId = ClassStore::shared().currentClassId();
        // A fatal failure here keeps the test body from running without a class.
        ASSERT_FALSE(classId.isEmpty());
    }

    static SQLiteDatabase& db() { return SQLiteDatabase::shared(); }

    static qint64 count(const QString& sql, const SQLiteBinds& binds = {})
    {
        // A query without rows also gives 0, so a missing row and a stored zero look alike.
        return db().query(sql, binds, mapFirstColumnInt).value(0);
    }

    static QString text(const QString& sql, const SQLiteBinds& binds = {})
    {
        // Without a row this is a null string, which compares equal to an empty one.
        return db().query(sql, binds, [](const SQLiteRow& row) { return row.text(0); }).value(0);
    }

    // Saves a student of the current class and returns its local id.
    static QString addStudent(const QString& name, const QString& number, Gender gender = Gender::Male)
    {
        // Asks the store again instead of using classId, so a student added after a class switch
        // joins the new class.
        StudentProfile profile = StudentProfile::blank(ClassStore::shared().currentClassId());
        profile.name = name;
        profile.studentNo = number;
        profile.gender = gender;
        StudentStore::shared().save(StudentAggregate{profile,
                                                     {},
                                                     HealthRecord::blank(profile.localId),
                                                     ResidenceRecord::blank(profile.localId),
                                                     {},
                                                     {},
                                                     {},
                                                     {}});
        return profile.localId;
    }

    static QString addClass(const QString& name)
    {
        SchoolClass other = SchoolClass::blank();
        other.name = name;
        return ClassStore::shared().save(other).localId;
    }

    QString classId;
};
