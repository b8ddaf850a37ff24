/*
 * Fixture base that readies the shared database and stores before a test body runs, with helpers
 * to insert student rows directly and to find the widgets a screen shows.
 */
#pragma once

#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"
#include "platform/UserDefaults.h"

#include <QLabel>
#include <QWidget>

// A prepared database with the first class, as after a normal start-up.
class ShellTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        SQLiteDatabase::shared().openIfNeeded();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
    }

    static void addStudent(const QString& localId, const QString& classId, bool deleted = false)
    {
        // The class id goes into owner_user_id, and the local id also serves as student number and
        // name suffix: "s1" gives 学生s1. A deleted row differs only in deleted_at, 5 instead of
        // null.
        SQLiteDatabase::shared().execute(
            "INSERT INTO students (local_id, owner_user_id, name, gender, student_no, created_at, updated_at, "
            "deleted_at, sync_status) VALUES (?, ?, ?, 'male', ?, 1, 1, ?, 'pending_create')",
            {SQLiteValue::text(localId), SQLiteValue::text(classId), SQLiteValue::text("学生" + localId),
             SQLiteValue::text(localId), deleted ? SQLiteValue::integer(5) : SQLiteValue::null()});
    }

    template <typename T>
    static QList<T*> visibleChildren(QWidget* root, const QString& objectName)
    {
        QList<T*> result;
        for (T* child : root->findChildren<T*>(objectName)) {
            // Judged relative to root, so a child not hidden below it counts even while root
            // itself was never shown.
            if (child->isVisibleTo(root)) {
                result.append(child);
            }
        }
        return result;
    }
};
