/*
 * Saves, loads and deletes whole student aggregates, then reads the tables back with plain SQL, so
 * a mistake in load cannot hide one in save. Most tests keep one aggregate in memory, save it,
 * alter the same object and save again. The store works on the current class, so a test that
 * switches to a second class must switch back before it checks the first. Failed saves are judged
 * both by their error and by the rows left behind.
 */
#include "StudentStoreFixture.h"
#include "storage/ClassStoreError.h"
#include "storage/StudentStoreError.h"

class StudentStoreSaveTest : public StudentStoreFixture {
protected:
    // Finds the row by id alone, marked or not. The count helper returns the integer the query
    // yields, so it serves for a version as well as for COUNT(*).
    qint64 guardianVersion(const QString& localId)
    {
        return count("SELECT sync_version FROM student_guardians WHERE local_id = ?", {SQLiteValue::text(localId)});
    }
};

TEST_F(StudentStoreSaveTest, NewStudentWritesGuardiansInOrderAndBlankSatellites)
{
    // The number is cleaned on the way in: the spaces go and so does everything from the stop on,
    // which leaves 2024001.
    StudentAggregate student = newStudent("张三", " 2024001.0 ");
    student.guardians = {guardian(student, "张父", "13800138000"), guardian(student, "张母", "13900139000")};
    // This 7 must not reach the table. Save numbers guardians by their place in the list, so the
    // second one is stored with 1.
    student.guardians[1].sortOrder = 7;
    store().save(student);

    const QString id = student.profile.localId;
    EXPECT_EQ(text("SELECT student_no FROM students WHERE local_id = ?", {SQLiteValue::text(id)}), "2024001");
    const auto rows = db().query(
        "SELECT name, sort_order, sync_status, sync_version FROM student_guardians ORDER BY sort_order", {},
        [](const SQLiteRow& r) {
            // Joining the four columns into one string lets a single comparison check order,
            // status and version together.
            return r.text(0) + "|" + QString::number(r.int64(1)) + "|" + r.text(2) + "|" + QString::number(r.int64(3));
        });
    EXPECT_EQ(rows, QList<QString>({"张父|0|pending_create|1", "张母|1|pending_create|1"}));
    // The test set neither a health nor a residence record, yet save must leave exactly one row of
    // each for the student.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_health WHERE student_local_id = ?", {SQLiteValue::text(id)}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_residence WHERE student_local_id = ?", {SQLiteValue::text(id)}),
              1);

    const StudentAggregate loaded = store().load(id);
    ASSERT_EQ(loaded.guardians.size(), 2);
    EXPECT_EQ(loaded.guardians[0].name, "张父");
    EXPECT_EQ(loaded.profile.syncVersion, 1);
    EXPECT_TRUE(loaded.attendance.isEmpty());
}

TEST_F(StudentStoreSaveTest, DroppedGuardianIsRemovedOrMarkedByItsState)
{
    StudentAggregate student = newStudent("张三", "1");
    student.guardians = {guardian(student, "甲", "13800138000"), guardian(student, "乙", "13800138001"),
                         guardian(student, "丙", "13800138002")};
    store().save(student);
    const QString kept = student.guardians[0].localId;
    const QString neverSynced = student.guardians[1].localId;
    const QString synced = student.guardians[2].localId;
    // Makes this guardian look already known to the server, while the second stays pending_create.
    // That difference decides how each is dropped.
    setSyncStatus("student_guardians", synced, "synced");

    // Leaving a guardian out of the list is the whole request to remove it; save compares the list
    // with the stored rows.
    student.guardians = {student.guardians[0]};
    store().save(student);

    // The kept guardian goes from version 1 to 2 although none of its fields changed.
    EXPECT_EQ(guardianVersion(kept), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_guardians WHERE local_id = ?", {SQLiteValue::text(neverSynced)}),
              0);
    // A synced guardian has to stay as a marked row, since the pending deletion would otherwise be
    // lost. The condition on deleted_at checks the mark and the status at once.
    EXPECT_EQ(text("SELECT sync_status FROM student_guardians WHERE local_id = ? AND deleted_at IS NOT NULL",
                   {SQLiteValue::text(synced)}),
              "pending_delete");
    EXPECT_EQ(store().load(student.profile.localId).guardians.size(), 1);
}

TEST_F(StudentStoreSaveTest, InvalidStudentWritesNothing)
{
    StudentAggregate student = newStudent("张三", "1");
    student.guardians = {guardian(student, "张父", "138.0013800")};
    // The guardian is at fault here, not the student, and still no student row may appear.
    EXPECT_EQ(messageOf([&] { store().save(student); }), "家长电话不能包含小数点");
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
}

TEST_F(StudentStoreSaveTest, StudentNumberIsUniqueAmongLiveStudentsOfOneClass)
{
    addStudent("甲", "7");
    StudentAggregate twin = newStudent("乙", "7");
    // The guardian is here so that the refused save can be shown to leave no guardian row either.
    twin.guardians = {guardian(twin, "乙父", "13800138000")};
    EXPECT_EQ(messageOf([&] { store().save(twin); }), "该学号已存在");
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_guardians"), 0);

    // Another class accepts the number.
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    EXPECT_NO_THROW(addStudent("丙", "7"));
    // Both the number check and the write use the current class, so the first class must be
    // current again before twin is retried.
    ClassStore::shared().switchTo(classId);

    // A marked student no longer holds its number.
    db().execute("UPDATE students SET deleted_at = 1 WHERE owner_user_id = ?", {SQLiteValue::text(classId)});
    EXPECT_NO_THROW(store().save(twin));
}

TEST_F(StudentStoreSaveTest, OtherConstraintFailuresKeepTheirOwnError)
{
    StudentAggregate first = newStudent("甲", "1");
    first.profile.serverId = "srv-1";
    store().save(first);
    StudentAggregate second = newStudent("乙", "2");
    second.profile.serverId = "srv-1";
    // The numbers differ and only the server id collides, so the failure must surface as the plain
    // database error and not as a duplicate student number.
    EXPECT_THROW(store().save(second), SQLiteError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 1);
}

TEST_F(StudentStoreSaveTest, BlankEthnicitySavesAsTheDefault)
{
    StudentAggregate student = newStudent("张三", "1");
    student.profile.ethnicity = " ";
    store().save(student);
    EXPECT_EQ(store().load(student.profile.localId).profile.ethnicity, "汉族");
}

TEST_F(StudentStoreSaveTest, StudentOfAnotherClassIsNotMovedHere)
{
    const QString other = addClass("二班");
    ClassStore::shared().switchTo(other);
    StudentAggregate student = newStudent("张三", "1");
    store().save(student);
    ClassStore::shared().switchTo(classId);

    // An id owned by another class is treated as unknown, with the same message for save and load,
    // and the row keeps its owner.
    EXPECT_EQ(messageOf([&] { store().save(student); }), "学生不存在");
    EXPECT_EQ(messageOf([&] { store().load(student.profile.localId); }), "学生不存在");
    EXPECT_EQ(text("SELECT owner_user_id FROM students"), other);
}

TEST_F(StudentStoreSaveTest, OneHealthRowAndDayStudentsKeepNoDorm)
{
    StudentAggregate student = newStudent("张三", "1");
    store().save(student);
    // A new blank record replaces the old one, but save must update the student's existing health
    // row: still one row, now at version 2.
    student.health = HealthRecord::blank(student.profile.localId);
    student.health.allergies = " 花粉 ";
    student.residence.residenceType = ResidenceType::Day;
    // A room given to a day student is discarded, so dorm_room is stored as NULL and not as 402.
    student.residence.dormRoom = "402";
    store().save(student);

    const SQLiteBinds id{SQLiteValue::text(student.profile.localId)};
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_health WHERE student_local_id = ?", id), 1);
    EXPECT_EQ(count("SELECT sync_version FROM student_health WHERE student_local_id = ?", id), 2);
    EXPECT_EQ(text("SELECT allergies FROM student_health WHERE student_local_id = ?", id), "花粉");
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_residence WHERE dorm_room IS NULL AND residence_type = 'day'"), 1);
}

TEST_F(StudentStoreSaveTest, MarkedStudentIsRevivedByASave)
{
    StudentAggregate student = newStudent("张三", "1");
    store().save(student);
    // Once synced, the student is marked by the delete and its row stays, which gives the later
    // save something to revive.
    setSyncStatus("students", student.profile.localId, "synced");
    store().deleteStudent(student.profile.localId);
    EXPECT_EQ(messageOf([&] { store().load(student.profile.localId); }), "学生不存在");

    store().save(student);
    const StudentProfile revived = store().load(student.profile.localId).profile;
    EXPECT_EQ(revived.syncStatus, SyncStatus::PendingUpdate);
    // The first save stores 1; the delete and the reviving save bring it to 3, so the version
    // never restarts.
    EXPECT_EQ(revived.syncVersion, 3);
}

TEST_F(StudentStoreSaveTest, NoCurrentClass)
{
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_THROW(store().save(newStudent("张三", "1")), ClassStoreError);
    // The missing class is reported even for an id that does not exist.
    EXPECT_THROW(store().load("x"), ClassStoreError);
}

TEST(StudentAggregateTest, PrimaryGuardianIsTheFirstLiveOneWithTheLowestOrder)
{
    StudentAggregate student;
    // Two guardians share order 0, and the tie goes to the one earlier in the list, 甲. The first
    // entry loses because its order is 2.
    for (const auto& [name, order] : std::vector<std::pair<QString, int>>{{"二", 2}, {"甲", 0}, {"乙", 0}}) {
        GuardianRecord record = GuardianRecord::blank("s", order);
        record.name = name;
        student.guardians.append(record);
    }
    EXPECT_EQ(student.primaryGuardian()->name, "甲");
    for (GuardianRecord& record : student.guardians) {
        record.deletedAt = 1;
    }
    // With every guardian marked the result is empty, so callers must test it before
    // dereferencing.
    EXPECT_FALSE(student.primaryGuardian());
}
