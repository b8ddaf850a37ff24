/*
 * Readies the shared stores and a current class before each test, then lets the test arrange and
 * inspect student data. The builders make records in memory, the adding helpers save them through
 * the stores, and the SQL helpers read or change rows directly in the shared database. The helpers
 * are static and keep no state, so they rely on SetUp having run.
 */
#pragma once

#include "KivoraTest.h"
#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SchoolClass.h"
#include "storage/StudentAggregate.h"
#include "storage/StudentBirthday.h"
#include "storage/StudentCustomField.h"
#include "storage/StudentListItem.h"
#include "storage/StudentStore.h"

// A migrated database with one current class, and small builders of students.
class StudentStoreFixture : public KivoraTest {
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

    static StudentStore& store() { return StudentStore::shared(); }
    static SQLiteDatabase& db() { return SQLiteDatabase::shared(); }

    // Creates another class and returns its id; the current class stays.
    static QString addClass(const QString& name)
    {
        SchoolClass other = SchoolClass::blank();
        other.name = name;
        return ClassStore::shared().save(other).localId;
    }

    static StudentAggregate newStudent(const QString& name, const QString& number)
    {
        // Takes the class current at the time of the call, not classId, so a test that switches
        // classes gets students of the new one.
        StudentProfile profile = StudentProfile::blank(ClassStore::shared().currentClassId());
        profile.name = name;
        profile.studentNo = number;
        return StudentAggregate{profile,
                                {},
                                HealthRecord::blank(profile.localId),
                                ResidenceRecord::blank(profile.localId),
                                {},
                                {},
                                {},
                                {}};
    }

    // Reads only the student's id; the caller must put the record into an aggregate to have it
    // saved.
    static GuardianRecord guardian(const StudentAggregate& student, const QString& name, const QString& phone)
    {
        GuardianRecord record = GuardianRecord::blank(student.profile.localId, 0);
        record.name = name;
        record.phone = phone;
        return record;
    }

    // Saves a student and returns its local id.
    static QString addStudent(const QString& name, const QString& number)
    {
        StudentAggregate student = newStudent(name, number);
        store().save(student);
        return student.profile.localId;
    }

    static qint64 count(const QString& sql, const SQLiteBinds& binds = {})
    {
        // No row gives 0, just as a count of 0 does.
        return db().query(sql, binds, mapFirstColumnInt).value(0);
    }

    static QString text(const QString& sql, const SQLiteBinds& binds = {})
    {
        return db().query(sql, binds, [](const SQLiteRow& row) { return row.text(0); }).value(0);
    }

    static void setSyncStatus(const QString& table, const QString& localId, const QString& status)
    {
        // SQLite cannot bind a table name, so it goes into the text; an unknown id changes no row
        // and raises no failure here.
        db().execute(QStringLiteral("UPDATE %1 SET sync_status = ? WHERE local_id = ?").arg(table),
                     {SQLiteValue::text(status), SQLiteValue::text(localId)});
    }

    QString classId;
};
