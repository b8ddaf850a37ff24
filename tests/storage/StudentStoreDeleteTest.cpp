/*
 * Checks what deleting a student does to the rows and photos that belong to it. A student still
 * waiting to be created is erased together with its child rows, while one that has been synced is
 * kept and marked as deleted along with its children. The tests fill the tables, partly by direct
 * SQL, call deleteStudent and count what is left. Photo removal is observed through a callback set
 * on StudentStore.
 */
#include "StudentStoreFixture.h"
#include "storage/StudentStoreError.h"

namespace {

// These tables are counted by their student_local_id column. Some tests require a row in each
// before or after the deletion, so a table added here also needs a row in
// addStudentWithEverything.
const QStringList childTables{"student_guardians",  "student_health",        "student_residence",
                              "student_attendance", "student_scores",        "student_behaviors",
                              "mistake_records",    "student_custom_values"};

} // namespace

class StudentStoreDeleteTest : public StudentStoreFixture {
protected:
    // The remover is set on the class rather than on one store, and the tests' lambdas capture
    // locals by reference. It is cleared before the fixture's own teardown, so that no later
    // deletion calls into a finished test.
    void TearDown() override
    {
        StudentStore::setMistakePhotoRemover(nullptr);
        StudentStoreFixture::TearDown();
    }

    // A student with a row in every child table, one of them already marked.
    QString addStudentWithEverything(const QString& number)
    {
        StudentAggregate student = newStudent("张三", number);
        student.guardians = {guardian(student, "张父", "13800138000"), guardian(student, "张母", "13900139000")};
        const StudentCustomField field = store().saveCustomField(std::nullopt, "爱好" + number);
        // The first three texts are left empty. The tests later find this row under the student's
        // id, so saving fills that in.
        student.customValues = {StudentCustomValue{{}, {}, {}, field.localId, "画画"}};
        store().save(student);
        const QString id = student.profile.localId;
        // The numbered parameters reuse these two texts: ?1 is the student and ?2 the class. A
        // student with id x gets attendance row a-x, exam e-x and score s-x, the score naming the
        // exam inserted just before it.
        const SQLiteBinds binds{SQLiteValue::text(id), SQLiteValue::text(classId)};
        db().execute("INSERT INTO student_attendance (local_id, student_local_id, owner_user_id, occur_date, kind, "
                     "created_at, updated_at, sync_status) VALUES ('a-' || ?1, ?1, ?2, '2026-01-05', 'late', 1, 1, "
                     "'synced')",
                     binds);
        db().execute("INSERT INTO score_exams (local_id, owner_user_id, title, subject, exam_kind, exam_date, "
                     "created_at, updated_at, sync_status) VALUES ('e-' || ?1, ?2, '月考', 'math', 'monthly', "
                     "'2026-01-05', 1, 1, 'synced')",
                     binds);
        db().execute("INSERT INTO student_scores (local_id, exam_local_id, student_local_id, owner_user_id, score, "
                     "created_at, updated_at, sync_status) VALUES ('s-' || ?1, 'e-' || ?1, ?1, ?2, 90, 1, 1, "
                     "'synced')",
                     binds);
        // The deletion time 5 and version 4 are easy to recognise, so a test can tell whether a
        // later deletion overwrote this earlier mark.
        db().execute("INSERT INTO student_behaviors (local_id, student_local_id, owner_user_id, occur_date, kind, "
                     "content, created_at, updated_at, deleted_at, sync_status, sync_version) VALUES ('b-' || ?1, "
                     "?1, ?2, '2026-01-05', 'praise', '好', 1, 1, 5, 'pending_delete', 4)",
                     binds);
        // A mistake record can name several students, separated by commas. One row belongs to this
        // student alone, the other is shared.
        for (const QString& students : {id, id + ",other"}) {
            db().execute("INSERT INTO mistake_records (local_id, owner_user_id, student_local_id, subject, title, "
                         "source, wrong_type, occur_date, created_at, updated_at, sync_status) VALUES (?, ?, ?, "
                         "'math', '错题', 'exam', 'concept', '2026-01-05', 1, 1, 'pending_create')",
                         {SQLiteValue::text("m-" + students), SQLiteValue::text(classId), SQLiteValue::text(students)});
        }
        return id;
    }

    // The id is compared as a whole, so a record shared as "id,other" is not counted. The
    // condition becomes part of the SQL text, and its default of 1 is true for every row.
    qint64 rowsOf(const QString& table, const QString& studentId, const QString& condition = "1")
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE student_local_id = ? AND %2").arg(table, condition),
                     {SQLiteValue::text(studentId)});
    }
};

TEST_F(StudentStoreDeleteTest, NeverSyncedStudentIsRemovedWithEveryChildRow)
{
    QList<QStringList> removed;
    StudentStore::setMistakePhotoRemover(
        [&](const QString& owner, const QString& record) { removed.append({owner, record}); });
    const QString id = addStudentWithEverything("1");

    store().deleteStudent(id);

    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
    for (const QString& table : childTables) {
        EXPECT_EQ(rowsOf(table, id), 0) << table.toStdString();
    }
    // The record shared with another student stays; only the own record's photos go.
    EXPECT_EQ(count("SELECT COUNT(*) FROM mistake_records"), 1);
    EXPECT_EQ(removed, QList<QStringList>({{classId, "m-" + id}}));
    // The number is free again once its student is gone.
    EXPECT_NO_THROW(addStudent("新生", "1"));
}

TEST_F(StudentStoreDeleteTest, SyncedStudentIsMarkedWithItsLiveChildren)
{
    const QString id = addStudentWithEverything("1");
    // Taking the student out of the pending_create state is what makes the store mark it instead
    // of erasing it.
    setSyncStatus("students", id, "pending_update");

    store().deleteStudent(id);

    // The helper returns the one number a query selects, which here is a version and not a count.
    // The first deletion leaves version 2 and the repeated one at the end leaves 3.
    EXPECT_EQ(count("SELECT sync_version FROM students WHERE sync_status = 'pending_delete' AND deleted_at IS NOT NULL"),
              2);
    for (const QString& table : childTables) {
        EXPECT_EQ(rowsOf(table, id, "deleted_at IS NULL"), 0) << table.toStdString();
        // The rows must still exist, only marked. That includes the mistake record that was itself
        // still waiting to be created.
        EXPECT_GT(rowsOf(table, id), 0) << table.toStdString();
    }
    // The child that was already marked keeps its earlier mark.
    EXPECT_EQ(count("SELECT sync_version FROM student_behaviors WHERE deleted_at = 5"), 4);
    EXPECT_TRUE(store().list().isEmpty());
    EXPECT_THROW(store().load(id), StudentStoreError);
    EXPECT_NO_THROW(addStudent("新生", "1"));

    // Deleting again marks the student once more.
    store().deleteStudent(id);
    EXPECT_EQ(count("SELECT sync_version FROM students WHERE local_id = ?", {SQLiteValue::text(id)}), 3);
}

TEST_F(StudentStoreDeleteTest, StudentOfAnotherClassIsNotFound)
{
    const QString id = addStudent("张三", "1");
    ClassStore::shared().switchTo(addClass("二班"));
    // Deletion looks only within the current class, so the id is not found after the switch and
    // the student stays live.
    EXPECT_THROW(store().deleteStudent(id), StudentStoreError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE deleted_at IS NULL"), 1);
}

TEST_F(StudentStoreDeleteTest, FailedDeletionChangesNothingAndRemovesNoPhotos)
{
    bool photosRemoved = false;
    StudentStore::setMistakePhotoRemover([&](const QString&, const QString&) { photosRemoved = true; });
    const QString id = addStudentWithEverything("1");
    // SQLite now refuses to delete the student's row, whatever child rows were taken out before
    // it. Finding those rows afterwards shows that the whole deletion is rolled back as one.
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON students BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_THROW(store().deleteStudent(id), SQLiteError);
    // A rollback cannot bring files back, so the remover may be called only once the rows are
    // really gone.
    EXPECT_FALSE(photosRemoved);
    for (const QString& table : childTables) {
        EXPECT_GT(rowsOf(table, id), 0) << table.toStdString();
    }
}

TEST_F(StudentStoreDeleteTest, PhotoRemovalOnlyGetsPlainNames)
{
    QStringList records;
    StudentStore::setMistakePhotoRemover([&](const QString&, const QString& record) { records.append(record); });
    const QString id = addStudent("张三", "1");
    // As part of a path, ".." means the parent directory and "a/b" means two levels. Only "ok" is
    // a plain name, so it is the only one passed to the remover.
    for (const QString& record : {QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("ok")}) {
        db().execute("INSERT INTO mistake_records (local_id, owner_user_id, student_local_id, subject, title, source, "
                     "wrong_type, occur_date, created_at, updated_at, sync_status) VALUES (?, ?, ?, 'math', 't', 's', "
                     "'w', '2026-01-05', 1, 1, 'pending_create')",
                     {SQLiteValue::text(record), SQLiteValue::text(classId), SQLiteValue::text(id)});
    }
    store().deleteStudent(id);
    EXPECT_EQ(records, QStringList({"ok"}));
}
