/*
 * Checks the homework store against its database: saving, marking, scanning, deleting, statistics
 * and the banner text. A student without a check row counts as submitted, so rows exist only for
 * other statuses. Deleting depends on synchronisation: what was never synced is removed, what was
 * synced stays as a row marked pending_delete. `posts` counts the change announcements, and the
 * tests compare it before and after a call to show that a failed or empty change stays silent.
 * Failures are forced with SQL triggers.
 */
#include "HomeworkFixture.h"
#include "homework/HomeworkPreset.h"
#include "platform/UserDefaults.h"

class HomeworkStoreTest : public HomeworkFixture {
protected:
    static void setSynced(const QString& table, const QString& localId)
    {
        // A table name cannot be bound as a parameter, so it is formatted into the statement while
        // the id is bound. sync_version stays as it is, which the version counts below rely on.
        db().execute(QStringLiteral("UPDATE %1 SET sync_status = 'synced' WHERE local_id = ?").arg(table),
                     {SQLiteValue::text(localId)});
    }

    static void failWritesOf(const QString& table, const QString& when)
    {
        // `when` is the SQL verb to fail, such as UPDATE. The trigger is named after the table,
        // and a test has to drop it by that name to let writes through again. ABORT undoes only
        // the failing statement, so earlier statements of a transaction vanish only if the store
        // rolls back.
        db().execute(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 BEGIN "
                                    "SELECT RAISE(ABORT, 'disk I/O error'); END")
                         .arg(table, when));
    }

    static void forgetCurrentClass() { UserDefaults::standard().remove(ClassStore::currentClassKey); }
};

TEST_F(HomeworkStoreTest, SavingTrimsTheTitleTakesTodayAndRevivesADeletedAssignment)
{
    // Starts with a foreign owner, a padded title, a blank note and no due day. Saving puts in the
    // current class, trims the title, drops the note and takes today.
    HomeworkAssignment draft = HomeworkAssignment::blank("someone else", Subject::math(), " 练习册第 8 页 ");
    draft.note = "  ";
    draft.dueDate.clear();
    store().saveAssignment(draft);
    const HomeworkAssignment saved = *store().loadAssignment(draft.localId);
    EXPECT_EQ(saved.title, "练习册第 8 页");
    EXPECT_EQ(saved.dueDate, "2025-03-05");
    EXPECT_EQ(saved.ownerUserId, classId);
    EXPECT_EQ(saved.note, std::nullopt);
    EXPECT_EQ(saved.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(saved.syncVersion, 1);
    EXPECT_EQ(posts, 1);

    // The ideographic space U+3000 counts as blank too, so nothing is left of this title and
    // saving is refused.
    HomeworkAssignment blankTitle = HomeworkAssignment::blank(classId, Subject::math(), " \n\u3000");
    EXPECT_EQ(messageOf([&] { store().saveAssignment(blankTitle); }), "请填写作业内容，例如：练习册第 8 页");
    EXPECT_FALSE(store().loadAssignment(blankTitle.localId));
    EXPECT_EQ(posts, 1);

    // Without this the delete would remove the row, and there would be nothing left to revive.
    setSynced("homework_assignments", saved.localId);
    store().deleteAssignment(saved.localId);
    EXPECT_TRUE(store().listAssignments().isEmpty());
    // A minute passes, so the equal createdAt below shows that reviving keeps the first creation
    // time.
    Clock::advance(60'000);
    // loadAssignment still finds an assignment marked as deleted, though listAssignments leaves it
    // out. Saving it again clears deletedAt.
    store().saveAssignment(*store().loadAssignment(saved.localId));
    const HomeworkAssignment revived = *store().loadAssignment(saved.localId);
    EXPECT_EQ(revived.deletedAt, std::nullopt);
    EXPECT_EQ(revived.createdAt, saved.createdAt);
    // The version was 1 after the first save; the delete and the save that revives it bring it to
    // 3.
    EXPECT_EQ(revived.syncVersion, 3);
    // The row had been synced, so it goes out as an update and not as a new record.
    EXPECT_EQ(revived.syncStatus, SyncStatus::PendingUpdate);
    EXPECT_EQ(store().listAssignments().size(), 1);

    forgetCurrentClass();
    EXPECT_EQ(messageOf([&] { store().saveAssignment(draft); }), "请先创建班级");
    EXPECT_EQ(messageOf([&] { store().listAssignments(); }), "请先创建班级");
}

TEST_F(HomeworkStoreTest, ListsTheNewestDueDayFirstThenTheLatestChange)
{
    HomeworkAssignment older = HomeworkAssignment::blank(classId, Subject::chinese(), "昨天");
    older.dueDate = "2025-03-04";
    store().saveAssignment(older);
    const HomeworkAssignment first = assign("今天一");
    // The pause gives the two assignments of today different change times; with equal times
    // nothing here would decide their order.
    Clock::advance(1000);
    const HomeworkAssignment second = assign("今天二");
    QStringList titles;
    for (const HomeworkAssignment& assignment : store().listAssignments()) {
        titles.append(assignment.title);
    }
    EXPECT_EQ(titles, QStringList({"今天二", "今天一", "昨天"}));
    // Both are due today, and the banner names the one that comes first in the list.
    EXPECT_EQ(store().bannerSubtitle(), "今天二 可开始点名");
}

TEST_F(HomeworkStoreTest, SettingAStatusWritesTogglesAndClearsTheOneLiveRow)
{
    const QStringList ids = addStudents(3);
    const HomeworkAssignment homework = assign();

    store().setStatus(homework.localId, ids[0], HomeworkStatus::Submitted, true);
    EXPECT_EQ(posts, 1) << "a submitted student without a row changes nothing";

    // With `true` as last argument, setting the status a student already has clears it; with
    // `false` it is written again.
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Late, true);
    store().updateNote(homework.localId, ids[0], QString(" 漏做第 3 题 "));
    HomeworkCheck late = store().checksMap(homework.localId).value(ids[0]);
    EXPECT_EQ(late.status, HomeworkStatus::Late);
    EXPECT_EQ(late.note, "漏做第 3 题");
    // The insert gave version 1 and the note made it 2.
    EXPECT_EQ(late.syncVersion, 2);

    // Writing the same status again keeps the row and its note but still raises the version to 3.
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Late, false);
    const HomeworkCheck rewritten = store().checksMap(homework.localId).value(ids[0]);
    EXPECT_EQ(rewritten.localId, late.localId);
    EXPECT_EQ(rewritten.note, late.note);
    EXPECT_EQ(rewritten.syncVersion, 3);

    const int before = posts;
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Late, true);
    EXPECT_EQ(posts, before + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks"), 0) << "a never-synced row goes with its note";

    // A synchronised row is marked, and a later mark makes a new row.
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Revise, true);
    const QString reviseId = store().checksMap(homework.localId).value(ids[1]).localId;
    setSynced("homework_checks", reviseId);
    // Setting submitted takes the row away for any earlier status. This one was synced, so it
    // stays in the table as pending_delete, with its version raised from 1 to 2.
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Submitted, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks WHERE local_id = ? AND deleted_at IS NOT NULL "
                    "AND sync_status = 'pending_delete' AND sync_version = 2",
                    {SQLiteValue::text(reviseId)}),
              1);
    // Unlike a deleted assignment, a deleted check is not revived: the new mark gets an id of its
    // own.
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Missing, true);
    EXPECT_NE(store().checksMap(homework.localId).value(ids[1]).localId, reviseId);

    // A note lives in the check row, and this student has none.
    EXPECT_EQ(messageOf([&] { store().updateNote(homework.localId, ids[2], QString("备注")); }),
              "请先点未交、迟交或订正，再写备注");
}

TEST_F(HomeworkStoreTest, AScanWritesOnlyAChange)
{
    const QStringList ids = addStudents(2);
    const HomeworkAssignment homework = assign();
    // No row already means submitted, so the scan changes nothing and returns false. The single
    // post is that of assign().
    EXPECT_FALSE(store().markStatusByScan(homework.localId, ids[0], HomeworkStatus::Submitted));
    EXPECT_EQ(posts, 1);

    store().setStatus(homework.localId, ids[0], HomeworkStatus::Late, true);
    // Going back to submitted removes the late row, which counts as a change.
    EXPECT_TRUE(store().markStatusByScan(homework.localId, ids[0], HomeworkStatus::Submitted));
    EXPECT_TRUE(store().checksMap(homework.localId).isEmpty());

    EXPECT_TRUE(store().markStatusByScan(homework.localId, ids[1], HomeworkStatus::Excellent));
    // A repeated scan does not toggle: the mark stays, where setStatus with `true` would have
    // cleared it.
    EXPECT_FALSE(store().markStatusByScan(homework.localId, ids[1], HomeworkStatus::Excellent));
    EXPECT_EQ(store().checksMap(homework.localId).value(ids[1]).status, HomeworkStatus::Excellent);
}

TEST_F(HomeworkStoreTest, TheFirstScanMarksEachStudentMissingOnceAndAllOrNothing)
{
    QStringList ids = addStudents(40);
    const HomeworkAssignment homework = assign();
    // Empty ids are skipped; with none left nothing is written and the call returns false.
    EXPECT_FALSE(store().markAllMissingIfPristine(homework.localId, {"", ""}));
    EXPECT_EQ(messageOf([&] { store().markAllMissingIfPristine("nope", ids); }), "作业不存在");

    const HomeworkAssignment failing = assign("会失败");
    // The check table is empty, so 19 inserts pass and the twentieth finds 19 rows and aborts. The
    // 19 already written have to be undone with it.
    db().execute(QStringLiteral("CREATE TRIGGER fail_twentieth BEFORE INSERT ON homework_checks "
                                "WHEN (SELECT COUNT(*) FROM homework_checks) >= 19 "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    const int before = posts;
    EXPECT_FALSE(messageOf([&] { store().markAllMissingIfPristine(failing.localId, ids); }).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks"), 0);
    EXPECT_EQ(posts, before);
    db().execute(QStringLiteral("DROP TRIGGER fail_twentieth"));

    // Now 41 ids for 40 students.
    ids.append(ids.first());
    EXPECT_TRUE(store().markAllMissingIfPristine(homework.localId, ids));
    EXPECT_EQ(posts, before + 1);
    EXPECT_EQ(liveChecks(homework.localId), 40) << "a repeated id is written once";
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks WHERE status = 'missing' "
                    "AND sync_status = 'pending_create' AND sync_version = 1"),
              40);
    // The assignment has rows now and is no longer pristine, so a second call leaves existing
    // marks alone.
    EXPECT_FALSE(store().markAllMissingIfPristine(homework.localId, ids));
    EXPECT_EQ(store().stats(homework.localId, 40).summary(), "已交 0/40  ·  未交 40");
}

TEST_F(HomeworkStoreTest, DeletingRemovesOrMarksTheChecksTogetherWithTheAssignment)
{
    const QStringList ids = addStudents(2);
    const HomeworkAssignment fresh = assign("新作业");
    store().setStatus(fresh.localId, ids[0], HomeworkStatus::Missing, true);
    // Only the check is synced here, the assignment is not. The assignment's state decides for its
    // checks, so both rows are removed outright.
    setSynced("homework_checks", store().checksMap(fresh.localId).value(ids[0]).localId);
    store().deleteAssignment(fresh.localId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_assignments"), 0);

    const HomeworkAssignment synced = assign("已同步");
    store().setStatus(synced.localId, ids[0], HomeworkStatus::Missing, true);
    store().setStatus(synced.localId, ids[1], HomeworkStatus::Late, true);
    // The reverse case: the assignment is synced and its checks are not. The checks are then
    // marked instead of removed, each going from version 1 to 2.
    setSynced("homework_assignments", synced.localId);

    // A failure of the second statement undoes the first and announces nothing.
    failWritesOf("homework_assignments", "UPDATE");
    const int before = posts;
    EXPECT_FALSE(messageOf([&] { store().deleteAssignment(synced.localId); }).isEmpty());
    EXPECT_EQ(liveChecks(synced.localId), 2);
    EXPECT_EQ(posts, before);
    db().execute(QStringLiteral("DROP TRIGGER fail_homework_assignments"));

    store().deleteAssignment(synced.localId);
    EXPECT_EQ(posts, before + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework_checks WHERE sync_status = 'pending_delete' "
                    "AND sync_version = 2 AND deleted_at IS NOT NULL"),
              2);
    EXPECT_EQ(store().loadAssignment(synced.localId)->syncStatus, SyncStatus::PendingDelete);
    // An unknown id is passed over without an error or an announcement.
    store().deleteAssignment("no such id");
    EXPECT_EQ(posts, before + 1);
}

TEST_F(HomeworkStoreTest, StatisticsCountOnlyStudentsStillInTheClass)
{
    const QStringList ids = addStudents(4);
    const QString otherClass = RecordSync::newLocalId();
    const HomeworkAssignment homework = assign();
    const HomeworkAssignment untouched = assign("没人点过");
    store().setStatus(homework.localId, ids[0], HomeworkStatus::Missing, true);
    store().setStatus(homework.localId, ids[1], HomeworkStatus::Late, true);
    store().setStatus(homework.localId, ids[2], HomeworkStatus::Excellent, true);
    store().setStatus(homework.localId, ids[3], HomeworkStatus::Missing, true);
    // Any value in deleted_at takes the student out of the class, so this mark no longer counts.
    // The same holds for the student of the other class below.
    db().execute("UPDATE students SET deleted_at = 5 WHERE local_id = ?", {SQLiteValue::text(ids[3])});
    const QString moved = addStudent("转走", "99", otherClass);
    store().setStatus(homework.localId, moved, HomeworkStatus::Missing, true);
    // Stored texts this store never writes.
    const QString oddOne = addStudent("旧数据", "50");
    store().setStatus(homework.localId, oddOne, HomeworkStatus::Revise, true);
    db().execute("UPDATE homework_checks SET status = 'lost' WHERE student_local_id = ?", {SQLiteValue::text(oddOne)});

    const HomeworkStats stats = store().stats(homework.localId, 4);
    // The total of 4 is the one passed in. Missing are ids[0] and oddOne, whose unknown status
    // 'lost' reads as missing; ids[1] is late and ids[2] excellent.
    EXPECT_EQ(stats, (HomeworkStats{4, 2, 1, 0, 1}));
    EXPECT_EQ(store().checksMap(homework.localId).value(oddOne).status, HomeworkStatus::Missing);

    const auto all = store().statsByAssignment(4);
    EXPECT_EQ(all.value(homework.localId), stats);
    // The map has entries only for assignments with marks. A caller has to fill in the rest, as
    // stats() does with the total and zeros.
    EXPECT_FALSE(all.contains(untouched.localId));
    EXPECT_EQ(store().stats(untouched.localId, 4), (HomeworkStats{4, 0, 0, 0, 0}));
}

TEST_F(HomeworkStoreTest, SummaryAndPresets)
{
    // Submitted is the total less the missing, e.g. 40 - 3 = 37; the other counts do not lower it.
    // A total of 0 wins over any missing count. With 1 student and 3 missing the result is held at
    // 0 instead of -2.
    const struct {
        HomeworkStats stats;
        const char* summary;
    } cases[] = {
        {{40, 0, 2, 1, 5}, "已交齐 40/40"},
        {{40, 3, 0, 0, 0}, "已交 37/40  ·  未交 3"},
        {{0, 0, 0, 0, 0}, "还没有学生"},
        {{0, 2, 0, 0, 0}, "还没有学生"},
        {{1, 3, 0, 0, 0}, "已交 0/1  ·  未交 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stats.summary(), QString::fromUtf8(c.summary));
    }
    const auto presets = HomeworkPreset::all();
    // Stops here on a wrong size, since presets[1] would otherwise be read out of range.
    ASSERT_EQ(presets.size(), 3);
    EXPECT_EQ(presets[1].title, "数学练习");
    EXPECT_EQ(presets[1].subject, Subject::math());
}

TEST_F(HomeworkStoreTest, TheBannerSpeaksOfTodaysAssignment)
{
    EXPECT_EQ(store().bannerSubtitle(), "布置作业、点未交，名单可一键复制发给家长");
    HomeworkAssignment yesterday = HomeworkAssignment::blank(classId, Subject::chinese(), "昨天的");
    yesterday.dueDate = "2025-03-04";
    store().saveAssignment(yesterday);
    // An assignment due yesterday does not count, so the general text stays.
    EXPECT_EQ(store().bannerSubtitle(), "布置作业、点未交，名单可一键复制发给家长");

    const HomeworkAssignment today = assign("练习册第 8 页");
    EXPECT_EQ(store().bannerSubtitle(), "练习册第 8 页 可开始点名");
    const QStringList ids = addStudents(5);
    // The five students have no rows and so count as submitted. Before they were added the class
    // was empty, and the banner only offered to start.
    EXPECT_EQ(store().bannerSubtitle(), "练习册第 8 页 已交齐");
    store().setStatus(today.localId, ids[0], HomeworkStatus::Missing, true);
    store().setStatus(today.localId, ids[1], HomeworkStatus::Missing, true);
    EXPECT_EQ(store().bannerSubtitle(), "练习册第 8 页 还有 2 人未交");

    forgetCurrentClass();
    // Without a current class the banner falls back to the general text, where listAssignments
    // raises an error.
    EXPECT_EQ(store().bannerSubtitle(), "布置作业、点未交，名单可一键复制发给家长");
}
