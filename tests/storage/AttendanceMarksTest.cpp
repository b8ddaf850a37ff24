/*
 * Checks how the student store writes, undoes and reads the attendance marks of the current class,
 * against a real table. Tests mark a day with markAbnormal, change it again or undo it with
 * restoreNormal, then compare the stored rows and the number of change notifications sent. Sync
 * status and server id are written straight into the table, because they decide whether undoing a
 * mark removes its row or keeps it as a pending delete. The notification count runs on until
 * takePosts reads it, so tests clear it after preparation they do not mean to count.
 */
#include "AttendanceTestSupport.h"
#include "platform/UserDefaults.h"
#include "storage/AttendanceKindDef.h"
#include "storage/AttendanceRecord.h"
#include "storage/SQLiteError.h"

class AttendanceMarksTest : public AttendanceStoreTest {
protected:
    void SetUp() override
    {
        AttendanceStoreTest::SetUp();
        // The student joins the class that is current after the base set-up, so marks made for it
        // carry classId as owner.
        student = addStudent("张三", "1");
    }

    // Every row of the student's day, deleted ones included.
    QList<AttendanceRecord> rowsOf(const QString& studentId, const QString& date = "2026-03-02")
    {
        QList<AttendanceRecord> rows;
        for (const AttendanceRecord& mark : store().listAttendance(studentId, true)) {
            if (mark.occurDate == date) {
                rows.append(mark);
            }
        }
        return rows;
    }

    // Writes the column directly, so neither the version nor the notification count moves. Empty
    // text stands for a row that has no server id yet.
    void setServerId(const QString& localId, const QString& serverId)
    {
        db().execute("UPDATE student_attendance SET server_id = ? WHERE local_id = ?",
                     {SQLiteValue::text(serverId), SQLiteValue::text(localId)});
    }

    QString student;
};

TEST_F(AttendanceMarksTest, MarkingAgainReusesTheDayAndKeepsTheNoteUnlessGiven)
{
    store().markAbnormal(student, "2026-03-02", AttendanceKind::late(), QString("堵车"));
    const AttendanceRecord first = rowsOf(student).value(0);
    store().markAbnormal(student, "2026-03-02", AttendanceKind::absent());

    QList<AttendanceRecord> rows = rowsOf(student);
    ASSERT_EQ(rows.size(), 1);
    // One student and day share one row: the second mark updates it in place, keeping its id and
    // creation time while the version goes from 1 to 2.
    EXPECT_EQ(rows[0].localId, first.localId);
    EXPECT_EQ(rows[0].kind, AttendanceKind::absent());
    EXPECT_EQ(rows[0].note, "堵车");
    EXPECT_EQ(rows[0].syncVersion, 2);
    EXPECT_EQ(rows[0].syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(rows[0].createdAt, first.createdAt);
    EXPECT_EQ(rows[0].ownerUserId, classId);

    // A given note is trimmed before it is stored, and one made of whitespace alone clears the
    // stored note. Leaving the argument out, as in the second mark above, keeps it.
    store().markAbnormal(student, "2026-03-02", AttendanceKind::sickLeave(), QString("  发烧 "));
    EXPECT_EQ(rowsOf(student).value(0).note, "发烧");
    store().markAbnormal(student, "2026-03-02", AttendanceKind::sickLeave(), QString("  \n"));
    EXPECT_EQ(rowsOf(student).value(0).note, std::nullopt);
    // Late made version 1, absent 2 and the two sick leaves 3 and 4. The last mark repeats the
    // kind and still counts as a change with its own post.
    EXPECT_EQ(rowsOf(student).value(0).syncVersion, 4);
    EXPECT_EQ(takePosts(), 4);
}

TEST_F(AttendanceMarksTest, RestoringNormalRemovesOrMarksAndMarkingAgainRevives)
{
    struct Case {
        const char* status;
        const char* serverId;
        // True when restoreNormal is expected to delete the row itself rather than mark it
        // PendingDelete.
        bool removed;
        // The status expected once the day is marked again: PendingUpdate where a server id
        // exists, otherwise PendingCreate, even for a row whose status was synced.
        SyncStatus revived;
    };
    // The row goes for good just when it is pending_create and has no server id. Either a later
    // status or a server id is enough to keep it as a pending delete.
    const Case cases[] = {
        {"pending_create", "", true, SyncStatus::PendingCreate},
        {"pending_update", "", false, SyncStatus::PendingCreate},
        {"synced", "", false, SyncStatus::PendingCreate},
        {"pending_create", "srv-1", false, SyncStatus::PendingUpdate},
        {"synced", "srv-2", false, SyncStatus::PendingUpdate},
    };
    // The cases use the numbers 11 to 15, clear of the "1" that SetUp gave its student.
    int number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.serverId);
        const QString id = addStudent("学生", QString::number(++number));
        store().markAbnormal(id, "2026-03-02", AttendanceKind::late(), QString("备注"));
        const AttendanceRecord mark = rowsOf(id).value(0);
        setSyncStatus("student_attendance", mark.localId, c.status);
        setServerId(mark.localId, c.serverId);
        takePosts();

        store().restoreNormal(id, "2026-03-02");
        EXPECT_EQ(takePosts(), 1);
        EXPECT_TRUE(store().attendanceMap("2026-03-02").isEmpty());
        if (c.removed) {
            EXPECT_TRUE(rowsOf(id).isEmpty());
        } else {
            const AttendanceRecord marked = rowsOf(id).value(0);
            EXPECT_EQ(marked.syncStatus, SyncStatus::PendingDelete);
            // The mark began at version 1 and setting its status by hand did not raise that, so
            // the restore makes it 2.
            EXPECT_EQ(marked.syncVersion, 2);
            EXPECT_TRUE(marked.deletedAt);
        }

        // Nothing is left to make normal.
        store().restoreNormal(id, "2026-03-02");
        EXPECT_EQ(takePosts(), 0);

        store().markAbnormal(id, "2026-03-02", AttendanceKind::absent());
        const QList<AttendanceRecord> again = rowsOf(id);
        ASSERT_EQ(again.size(), 1);
        EXPECT_EQ(again[0].localId == mark.localId, !c.removed);
        EXPECT_EQ(again[0].syncStatus, c.revived);
        // A removed row starts over as a new one at version 1, without the old note. A kept row is
        // revived under its old id with its note: 1 for the mark, 2 for the restore, 3 for this
        // mark.
        EXPECT_EQ(again[0].syncVersion, c.removed ? 1 : 3);
        EXPECT_FALSE(again[0].deletedAt);
        EXPECT_EQ(again[0].note, c.removed ? std::nullopt : std::optional<QString>("备注"));
        EXPECT_EQ(takePosts(), 1);
        // The cases share one class and day, so this mark has to go before the next case expects
        // attendanceMap to be empty. Its post is dropped by the takePosts that ends the next
        // case's preparation.
        store().restoreNormal(id, "2026-03-02");
    }
}

TEST_F(AttendanceMarksTest, MarkingNeedsALiveStudentOfTheClass)
{
    const QString gone = addStudent("李四", "2");
    setSyncStatus("students", gone, "synced");
    store().deleteStudent(gone);
    const QString otherClass = addClass("二班");
    // A student belongs to the class that is current when it is added, so the switch has to come
    // before addStudent. Switching back leaves that student outside the current class.
    ClassStore::shared().switchTo(otherClass);
    const QString stranger = addStudent("王五", "3");
    ClassStore::shared().switchTo(classId);
    takePosts();

    // An unknown id, a null id, a deleted student and a student of another class all end in the
    // same NotFound error.
    for (const QString& id : {QString("nobody"), QString(), gone, stranger}) {
        expectNotFound([&] { store().markAbnormal(id, "2026-03-02", AttendanceKind::late()); });
    }
    // A kind or a day the column cannot hold fails in the database.
    EXPECT_THROW(store().markAbnormal(student, "2026-03-02", AttendanceKind{""}), SQLiteError);
    EXPECT_THROW(store().markAbnormal(student, "", AttendanceKind::late()), SQLiteError);
    // Removing the stored key leaves no current class. It comes after the checks above because
    // they need one.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    expectNoClass([&] { store().markAbnormal(student, "2026-03-02", AttendanceKind::late()); });
    expectNoClass([&] { store().listClassAttendance(); });
    // An empty list of marks does not spare the call its need for a class.
    expectNoClass([&] { store().attendanceKindOrder({}); });

    // Counts in SQL over all classes and states, so a row left by a refused mark would show even
    // if the store's reads skipped it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_attendance"), 0);
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(AttendanceMarksTest, NotesChangeOnlyOnLiveMarksOfTheClass)
{
    store().markAbnormal(student, "2026-03-02", AttendanceKind::late(), QString("堵车"));
    const AttendanceRecord mark = rowsOf(student).value(0);
    // From synced, the note change has to show as PendingUpdate; an unsynced new mark would stay
    // PendingCreate.
    setSyncStatus("student_attendance", mark.localId, "synced");

    store().updateAttendanceNote(mark.localId, QString(" 家长已说明 "));
    AttendanceRecord updated = rowsOf(student).value(0);
    EXPECT_EQ(updated.note, "家长已说明");
    EXPECT_EQ(updated.kind, AttendanceKind::late());
    EXPECT_EQ(updated.syncStatus, SyncStatus::PendingUpdate);
    EXPECT_EQ(updated.syncVersion, 2);
    // Here nullopt clears the note, unlike in markAbnormal, where a missing note keeps the stored
    // one.
    store().updateAttendanceNote(mark.localId, std::nullopt);
    EXPECT_EQ(rowsOf(student).value(0).note, std::nullopt);
    // One post for the mark and one for each of the two note changes.
    EXPECT_EQ(takePosts(), 3);

    store().restoreNormal(student, "2026-03-02");
    takePosts();
    expectNotFound([&] { store().updateAttendanceNote(mark.localId, QString("晚了")); });
    // Marking again revives the same row, so mark.localId is live once more and the refusal below
    // comes from the class switch alone.
    store().markAbnormal(student, "2026-03-02", AttendanceKind::late());
    ClassStore::shared().switchTo(addClass("二班"));
    takePosts();
    expectNotFound([&] { store().updateAttendanceNote(mark.localId, QString("晚了")); });
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(AttendanceMarksTest, ReadsTakeLiveMarksOfTheClassInTheirOrder)
{
    const QString second = addStudent("李四", "2");
    // The days go in out of order, so the sorted results below cannot come from insertion order.
    store().markAbnormal(student, "2026-03-05", AttendanceKind::late());
    store().markAbnormal(student, "2026-02-27", AttendanceKind::absent());
    store().markAbnormal(student, "2026-03-02", AttendanceKind::sickLeave());
    store().markAbnormal(second, "2026-03-02", AttendanceKind::late());
    store().markAbnormal(second, "2026-03-09", AttendanceKind::late());
    store().markAbnormal(second, "2026-03-10", AttendanceKind::late());
    // The id is read while the mark is live, since attendanceMap leaves deleted marks out. The
    // synced status makes restoreNormal keep the row, which the listing with deleted marks needs
    // to show 2026-03-10.
    setSyncStatus("student_attendance", store().attendanceMap("2026-03-10").value(second).localId, "synced");
    store().restoreNormal(second, "2026-03-10");
    // A mark of the same student in another class stays out of this class's reads.
    db().execute(
        "INSERT INTO student_attendance (local_id, student_local_id, owner_user_id, occur_date, kind, "
        "created_at, updated_at, sync_status, sync_version) VALUES ('elsewhere', ?, 'other-class', "
        "'2026-03-03', 'late', 1, 1, 'synced', 1)",
        {SQLiteValue::text(student)});

    const auto day = store().attendanceMap("2026-03-02");
    EXPECT_EQ(day.size(), 2);
    EXPECT_EQ(day.value(student).kind, AttendanceKind::sickLeave());
    EXPECT_EQ(day.value(second).kind, AttendanceKind::late());

    auto days = [](const QList<AttendanceRecord>& marks) {
        QStringList list;
        for (const AttendanceRecord& mark : marks) {
            list.append(mark.occurDate);
        }
        return list;
    };
    // Class reads run from the oldest day to the newest, while a student's own list runs the other
    // way. 2026-03-02 appears twice because both students have a mark on it.
    const QStringList everyDay{"2026-02-27", "2026-03-02", "2026-03-02", "2026-03-05", "2026-03-09"};
    EXPECT_EQ(days(store().listClassAttendance()), everyDay);
    // A null start day sets no lower bound, and a given one is included in the result.
    EXPECT_EQ(days(store().listClassAttendance(QString())), everyDay);
    EXPECT_EQ(days(store().listClassAttendance(QString("2026-03-05"))),
              QStringList({"2026-03-05", "2026-03-09"}));
    EXPECT_EQ(days(store().listAttendance(second, false)), QStringList({"2026-03-09", "2026-03-02"}));
    EXPECT_EQ(days(store().listAttendance(second, true)),
              QStringList({"2026-03-10", "2026-03-09", "2026-03-02"}));
    EXPECT_EQ(days(store().load(student).attendance),
              QStringList({"2026-03-05", "2026-03-02", "2026-02-27"}));

    // From 2026-03-01 the first student has 03-02 and 03-05, without 02-27, and the second has
    // 03-02 and 03-09, without the deleted 03-10.
    EXPECT_EQ(store().attendanceIssueCountByStudent("2026-03-01"),
              (QHash<QString, int>{{student, 2}, {second, 2}}));
    // A student with no marks in the range has no entry at all, rather than a zero.
    EXPECT_EQ(store().attendanceIssueCountByStudent("2026-03-06"), (QHash<QString, int>{{second, 1}}));
    EXPECT_EQ(store().attendanceIssueCountByStudent(""), (QHash<QString, int>{{student, 3}, {second, 2}}));
}

TEST_F(AttendanceMarksTest, KindsNoLongerDefinedFollowTheDefinedOnesOnce)
{
    AttendanceKindDef custom;
    custom.localId = "custom-kind";
    custom.code = "c_makeup";
    custom.title = "补课";
    custom.sortOrder = 5;
    store().saveAttendanceKind(custom);
    const QString second = addStudent("李四", "2");
    store().markAbnormal(student, "2026-03-02", AttendanceKind{"c_makeup"});
    // Two marks share the custom kind, so the expected order below also proves that it is listed
    // once and not per mark.
    store().markAbnormal(second, "2026-03-02", AttendanceKind{"c_makeup"});
    store().markAbnormal(student, "2026-03-03", AttendanceKind::late());
    for (const AttendanceKindDef& def : store().listAttendanceKinds()) {
        if (def.code == "c_makeup") {
            store().deleteAttendanceKind(def);
        }
    }

    const QList<AttendanceRecord> marks = store().listClassAttendance();
    // The list runs by day, which puts the custom kind before late. attendanceKindOrder still
    // places it last, because its definition is gone.
    EXPECT_EQ(marks[0].kind, AttendanceKind{"c_makeup"});
    const QList<AttendanceKind> order = store().attendanceKindOrder(marks);
    const QList<AttendanceKind> expected{AttendanceKind::late(),      AttendanceKind::leaveEarly(),
                                         AttendanceKind::sickLeave(), AttendanceKind::personalLeave(),
                                         AttendanceKind::absent(),    AttendanceKind{"c_makeup"}};
    EXPECT_EQ(order, expected);
}

TEST_F(AttendanceMarksTest, AStoredEmptyKindReadsAsAbsent)
{
    // Raw SQL is needed here because markAbnormal fails in the database when given an empty kind.
    db().execute(
        "INSERT INTO student_attendance (local_id, student_local_id, owner_user_id, occur_date, kind, "
        "created_at, updated_at, sync_status, sync_version) VALUES ('m1', ?, ?, '2026-03-02', '', 1, 1, "
        "'SYNCED', 0)",
        {SQLiteValue::text(student), SQLiteValue::text(classId)});
    const AttendanceRecord mark = store().attendanceMap("2026-03-02").value(student);
    EXPECT_EQ(mark.kind, AttendanceKind::absent());
    // Status text is matched by case, so 'SYNCED' is not taken for 'synced' and falls back to
    // PendingCreate. The version 0 is read as stored.
    EXPECT_EQ(mark.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(mark.syncVersion, 0);
}
