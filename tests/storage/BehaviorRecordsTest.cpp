/*
 * Checks how the student store adds, changes, deletes and reads behavior notes for the current
 * class. Tests write through the store, set sync states or times in the table where a case needs
 * them, and read the notes back with deleted ones included. As with attendance marks, a new note
 * that was not synced is removed outright, while a synced one stays as a pending delete. Posts are
 * compared after each group of calls, so refused or empty operations show up as a count of zero.
 */
#include "AttendanceTestSupport.h"
#include "platform/UserDefaults.h"
#include "storage/BehaviorRecord.h"
#include "storage/SQLiteError.h"

class BehaviorRecordsTest : public AttendanceStoreTest {
protected:
    void SetUp() override
    {
        AttendanceStoreTest::SetUp();
        student = addStudent("张三", "1");
    }

    // The list starts with the newest day, so its first entry is the new note as long as the
    // student has none on the same or a later day. Tests that use the returned record keep to
    // that.
    BehaviorRecord addNote(const QString& studentId, const QString& date, BehaviorKind kind,
                           const QString& content)
    {
        store().addBehavior(studentId, date, kind, content);
        return store().listBehaviors(studentId, true).value(0);
    }

    // Looks among the notes of the fixture's own student, deleted ones included. An id that is not
    // found gives a default record instead of a failure.
    BehaviorRecord stored(const QString& localId)
    {
        for (const BehaviorRecord& note : store().listBehaviors(student, true)) {
            if (note.localId == localId) {
                return note;
            }
        }
        return {};
    }

    // Counts the rows of all students and classes, deleted ones included.
    qint64 noteRows() { return count("SELECT COUNT(*) FROM student_behaviors"); }

    QString student;
};

TEST_F(BehaviorRecordsTest, AddingStoresTrimmedContentAndTheDayAsGiven)
{
    const BehaviorRecord note = addNote(student, "2026-03-02", BehaviorKind::Praise, "  主动打扫教室\n");
    EXPECT_EQ(note.content, "主动打扫教室");
    EXPECT_EQ(note.occurDate, "2026-03-02");
    EXPECT_EQ(note.kind, BehaviorKind::Praise);
    EXPECT_EQ(note.ownerUserId, classId);
    EXPECT_EQ(note.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(note.syncVersion, 1);
    EXPECT_EQ(note.createdAt, note.updatedAt);
    EXPECT_EQ(takePosts(), 1);

    const QString gone = addStudent("李四", "2");
    setSyncStatus("students", gone, "synced");
    store().deleteStudent(gone);
    const QString otherClass = addClass("二班");
    ClassStore::shared().switchTo(otherClass);
    const QString stranger = addStudent("王五", "3");
    ClassStore::shared().switchTo(classId);
    takePosts();
    // A student who is unknown, deleted or in another class cannot be given a note, and the three
    // cases share one error.
    for (const QString& id : {QString("nobody"), gone, stranger}) {
        expectNotFound([&] { store().addBehavior(id, "2026-03-02", BehaviorKind::Praise, "好"); });
    }
    // Content is checked after trimming, so whitespace alone is refused as invalid by the store.
    // The empty day below gets as far as the database and fails there.
    expectInvalid([&] { store().addBehavior(student, "2026-03-02", BehaviorKind::Praise, " \n\t "); },
                  "请填写具体表现");
    EXPECT_THROW(store().addBehavior(student, "", BehaviorKind::Praise, "好"), SQLiteError);
    // With the key gone there is no current class, so this has to follow the checks that need one.
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    expectNoClass([&] { store().addBehavior(student, "2026-03-02", BehaviorKind::Praise, "好"); });
    // The one row is the first note: none of the refused calls left anything behind.
    EXPECT_EQ(noteRows(), 1);
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(BehaviorRecordsTest, UpdatingChangesOnlyWhatIsGiven)
{
    const BehaviorRecord note = addNote(student, "2026-03-02", BehaviorKind::Homework, "未交作业");
    // Starting from synced lets the first change show as PendingUpdate.
    setSyncStatus("student_behaviors", note.localId, "synced");
    takePosts();

    store().updateBehavior(note.localId, BehaviorKind::Discipline, std::nullopt);
    EXPECT_EQ(stored(note.localId).kind, BehaviorKind::Discipline);
    EXPECT_EQ(stored(note.localId).content, "未交作业");
    EXPECT_EQ(stored(note.localId).syncStatus, SyncStatus::PendingUpdate);

    store().updateBehavior(note.localId, std::nullopt, QString(" 上课讲话 "));
    // A call with nothing to change still counts as a change. The versions run 1 for the add, 2
    // for the kind, 3 for the content and 4 for this call, and it sends the third post.
    store().updateBehavior(note.localId, std::nullopt, std::nullopt);
    const BehaviorRecord updated = stored(note.localId);
    EXPECT_EQ(updated.content, "上课讲话");
    EXPECT_EQ(updated.kind, BehaviorKind::Discipline);
    EXPECT_EQ(updated.syncVersion, 4);
    EXPECT_EQ(updated.occurDate, "2026-03-02");
    EXPECT_EQ(updated.createdAt, note.createdAt);
    EXPECT_EQ(takePosts(), 3);

    // An empty content refuses the whole change, the kind included.
    expectInvalid([&] { store().updateBehavior(note.localId, BehaviorKind::Praise, QString("  ")); },
                  "请填写具体表现");
    // Compares the whole record, so a refused change may not touch the version or the change time
    // either.
    EXPECT_EQ(stored(note.localId), updated);

    store().deleteBehavior(note.localId);
    takePosts();
    // A deleted note is refused in the same way as one that does not exist.
    expectNotFound([&] { store().updateBehavior(note.localId, BehaviorKind::Praise, std::nullopt); });
    expectNotFound([&] { store().updateBehavior("nobody", BehaviorKind::Praise, std::nullopt); });
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(BehaviorRecordsTest, DeletingRemovesOrMarksOnceAndCountsFollow)
{
    const QString second = addStudent("李四", "2");
    const BehaviorRecord fresh = addNote(student, "2026-03-02", BehaviorKind::Discipline, "迟到");
    const BehaviorRecord synced = addNote(student, "2026-03-03", BehaviorKind::Discipline, "打闹");
    const BehaviorRecord only = addNote(second, "2026-03-03", BehaviorKind::Discipline, "顶撞");
    // The praise note must not enter the discipline counts: the second student has two notes but
    // counts 1.
    addNote(second, "2026-03-03", BehaviorKind::Praise, "助人");
    setSyncStatus("student_behaviors", synced.localId, "synced");
    EXPECT_EQ(store().disciplineCountByStudent(), (QHash<QString, int>{{student, 2}, {second, 1}}));
    takePosts();

    store().deleteBehavior(fresh.localId);
    store().deleteBehavior(synced.localId);
    store().deleteBehavior(only.localId);
    EXPECT_EQ(takePosts(), 3);
    // Asks the table itself, since the note must be gone and not just hidden. It was still pending
    // create, unlike the synced one, which is kept and marked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_behaviors WHERE local_id = ?",
                    {SQLiteValue::text(fresh.localId)}),
              0);
    const BehaviorRecord marked = stored(synced.localId);
    EXPECT_EQ(marked.syncStatus, SyncStatus::PendingDelete);
    EXPECT_EQ(marked.syncVersion, 2);
    EXPECT_TRUE(marked.deletedAt);
    // The second student still has a praise note, but without live discipline notes there is no
    // entry for either student, not even a zero.
    EXPECT_TRUE(store().disciplineCountByStudent().isEmpty());
    EXPECT_EQ(store().listBehaviors(student, false).size(), 0);

    // A second delete, or one of an unknown note, is silent.
    store().deleteBehavior(synced.localId);
    // Deleting an unknown id does nothing, whereas updateBehavior throws NotFound for it.
    store().deleteBehavior("nobody");
    EXPECT_EQ(stored(synced.localId).syncVersion, 2);
    EXPECT_EQ(takePosts(), 0);
}

TEST_F(BehaviorRecordsTest, ReadsOrderByDayAndChangeTime)
{
    const QString second = addStudent("李四", "2");
    const BehaviorRecord early = addNote(student, "2026-03-02", BehaviorKind::Praise, "早");
    addNote(student, "2026-03-02", BehaviorKind::Progress, "晚");
    addNote(student, "2026-03-05", BehaviorKind::Duty, "值日");
    const BehaviorRecord other = addNote(second, "2026-03-02", BehaviorKind::Other, "其他");
    // The note changed last comes first on its day, whatever its creation.
    db().execute("UPDATE student_behaviors SET updated_at = updated_at + 1000 WHERE local_id = ?",
                 {SQLiteValue::text(early.localId)});
    db().execute("UPDATE student_behaviors SET updated_at = updated_at + 500 WHERE local_id = ?",
                 {SQLiteValue::text(other.localId)});
    // This note belongs to the same student but to another owner, so its content must be missing
    // from each list below.
    db().execute(
        "INSERT INTO student_behaviors (local_id, student_local_id, owner_user_id, occur_date, kind, "
        "content, created_at, updated_at, sync_status, sync_version) VALUES ('elsewhere', ?, 'other', "
        "'2026-03-02', 'praise', '别班', 1, 1, 'synced', 1)",
        {SQLiteValue::text(student)});

    auto contents = [](const QList<BehaviorRecord>& notes) {
        QStringList list;
        for (const BehaviorRecord& note : notes) {
            list.append(note.content);
        }
        return list;
    };
    const auto day = store().behaviorsByStudent("2026-03-02");
    EXPECT_EQ(day.size(), 2);
    // The first note was created earlier but changed last, so it comes before the second one on
    // the same day.
    EXPECT_EQ(contents(day.value(student)), QStringList({"早", "晚"}));
    EXPECT_EQ(contents(day.value(second)), QStringList({"其他"}));
    EXPECT_EQ(contents(store().listBehaviors(student, false)), QStringList({"值日", "早", "晚"}));
    EXPECT_EQ(contents(store().load(student).behaviors), QStringList({"值日", "早", "晚"}));
    // Across the class the later day leads, then the offsets decide 2026-03-02 regardless of
    // student: 1000, 500, 0.
    EXPECT_EQ(contents(store().listAllBehaviors()), QStringList({"值日", "早", "其他", "晚"}));
}

TEST_F(BehaviorRecordsTest, AnUnknownStoredKindReadsAsOther)
{
    // The kind differs from the known 'praise' in its capital letter alone, which is enough to
    // make it unknown. The row is written in SQL because addBehavior takes a BehaviorKind, not
    // text.
    db().execute(
        "INSERT INTO student_behaviors (local_id, student_local_id, owner_user_id, occur_date, kind, "
        "content, created_at, updated_at, sync_status, sync_version) VALUES ('b1', ?, ?, '2026-03-02', "
        "'Praise', '好', 1, 1, 'synced', 1)",
        {SQLiteValue::text(student), SQLiteValue::text(classId)});
    EXPECT_EQ(store().listAllBehaviors().value(0).kind, BehaviorKind::Other);
    EXPECT_EQ(store().listAllBehaviors().value(0).syncStatus, SyncStatus::Synced);
}
