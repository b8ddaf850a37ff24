/*
 * Checks the duty store's groups, members and roles directly, without a screen. Tests seed a class
 * through the fixture, call duty(), and read back titles and members, or the raw tables where sync
 * columns and marked rows matter. Refusals are compared by the text messageOf() returns, and
 * `posts` counts notifications, so a test can show that a failed operation stored nothing and told
 * nobody. The operations work on the current class, which some tests replace or remove.
 */
#include "DutyTestSupport.h"
#include "duty/DutyStoreError.h"

class DutyGroupsTest : public DutyFixture {
protected:
    QStringList roleTitles()
    {
        QStringList titles;
        for (const DutyRole& role : duty().listRoles()) {
            titles << role.title;
        }
        return titles;
    }

    // Makes every later write of this student as a member fail, as a full disk would.
    void failMemberWritesOf(const QString& studentId)
    {
        // The trigger fires on inserts only, so rows already stored for this student can still be
        // read and deleted.
        db().execute(QStringLiteral("CREATE TEMP TRIGGER fail_member BEFORE INSERT ON duty_members "
                                    "WHEN NEW.student_local_id = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                         .arg(studentId));
    }

    // A new current class, so each case starts without students.
    void switchToNewClass(const QString& name)
    {
        ClassStore::shared().switchTo(addClass(name));
    }
};

TEST_F(DutyGroupsTest, SplittingTheClass)
{
    // A perGroup above zero wins over groupCount: ten students with 6 and 30 make one group, and
    // the 13 in the last case is ignored. Ten in threes fill 3, 3, 3 and leave 1, whereas four
    // groups are evened out to 3, 3, 2, 2. Fifty in threes would need 17 groups but stop at 12, so
    // eleven take 33 and the last takes the other 17. Three students asked for five groups make
    // three, none of them empty.
    const struct {
        int students;
        qint64 groupCount;
        qint64 perGroup;
        QList<int> sizes;
    } cases[] = {
        {10, 4, 0, {3, 3, 2, 2}}, {10, 0, 3, {3, 3, 3, 1}}, {10, 6, 30, {10}},
        {50, 0, 3, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 17}}, {3, 5, 0, {1, 1, 1}}, {3, 13, 5, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.students);
        switchToNewClass(QString::number(c.students) + QString::number(c.groupCount) + QString::number(c.perGroup));
        addStudents(c.students);
        duty().autoSplit(c.groupCount, c.perGroup);
        QList<int> sizes;
        for (const QStringList& group : groupNames()) {
            // The first entry of each list is the group's title, not a member.
            sizes << int(group.size() - 1);
        }
        EXPECT_EQ(sizes, c.sizes);
    }
    switchToNewClass("十人");
    addStudents(10);
    duty().autoSplit(4, 0);
    // Students are dealt out in turn: with four groups, s1, s5 and s9 land in the first, s4 and s8
    // in the fourth.
    EXPECT_EQ(groupNames().at(0), QStringList({"第1组", "s1", "s5", "s9"}));
    EXPECT_EQ(groupNames().at(3), QStringList({"第4组", "s4", "s8"}));
    EXPECT_EQ(roleTitles(), QStringList({"组长", "扫地", "擦黑板", "倒垃圾"}));
    // New rows start at version 0. MAX runs over the whole table, so the classes made above are
    // covered too.
    EXPECT_EQ(count("SELECT MAX(sync_version) FROM duty_groups"), 0);
    EXPECT_EQ(count("SELECT MAX(sync_version) FROM duty_members"), 0);
    EXPECT_EQ(duty().settings().rotateOffset, 0);
    EXPECT_EQ(duty().settings().anchorDate, "2025-03-05");
}

TEST_F(DutyGroupsTest, SplitRefusals)
{
    // Has to come before addStudents(): four is a valid count, so only the empty class can be the
    // reason.
    EXPECT_EQ(messageOf([] { duty().autoSplit(4, 0); }), "请先在「学生管理」添加学生");
    addStudents(3);
    // 4294967302 is 2^32 + 6. Cut to 32 bits it would be 6 and pass, so the range has to be
    // checked on the full 64-bit value.
    for (const qint64 groups : {qint64(1), qint64(13), qint64(4294967302)}) {
        EXPECT_EQ(messageOf([&] { duty().autoSplit(groups, 0); }), "小组数量请在 2～12 之间") << groups;
    }
    EXPECT_EQ(messageOf([] { duty().autoSplit(4, 31); }), "每组人数请在 1～30 之间");
    EXPECT_EQ(messageOf([] { duty().replaceAllGroups({}); }), "没有可导入的小组");
    EXPECT_EQ(posts, 0);
}

TEST_F(DutyGroupsTest, AFailureHalfwayLeavesTheRosterAsItWasAndPostsNothing)
{
    const QStringList ids = addStudents(10);
    duty().autoSplit(2, 0);
    const QList<QStringList> before = groupNames();
    const qint64 offset = duty().settings().rotateOffset;
    posts = 0;

    // The blocked student is the last of the ten, so that others may already have been written
    // when the failure comes.
    failMemberWritesOf(ids.last());
    EXPECT_FALSE(messageOf([] { duty().autoSplit(5, 0); }).isEmpty());
    EXPECT_FALSE(messageOf([&] { duty().replaceAllGroups({{"一", ids}, {"二", ids}}); }).isEmpty());
    EXPECT_FALSE(messageOf([&] { duty().replaceMembers(duty().listGroups().first().localId, ids); }).isEmpty());
    EXPECT_EQ(groupNames(), before);
    EXPECT_EQ(duty().settings().rotateOffset, offset);
    EXPECT_EQ(posts, 0);
}

TEST_F(DutyGroupsTest, ImportedGroupsAndMemberReplacement)
{
    const QStringList ids = addStudents(3);
    // A blank title is replaced by the group's place in the list, here 第2组. A group without
    // members is kept, and members stay in the order given, s3 before s2.
    duty().replaceAllGroups({{"一组", {ids.at(0)}}, {" ", {}}, {"三组", {ids.at(2), ids.at(1)}}});
    EXPECT_EQ(groupNames(), QList<QStringList>({{"一组", "s1"}, {"第2组"}, {"三组", "s3", "s2"}}));
    EXPECT_EQ(posts, 1);

    const QString first = duty().listGroups().first().localId;
    duty().replaceMembers(first, {ids.at(0), ids.at(1), ids.at(2)});
    EXPECT_EQ(groupNames().first(), QStringList({"一组", "s1", "s2", "s3"}));
    // An empty list empties the group but does not delete it.
    duty().replaceMembers(first, {});
    EXPECT_EQ(groupNames().first(), QStringList({"一组"}));
    EXPECT_EQ(messageOf([] { duty().replaceMembers("missing", {}); }), "记录不存在");
}

TEST_F(DutyGroupsTest, SavingAndDeletingGroupsKeepTheirBookkeeping)
{
    DutyGroup group = DutyGroup::blank(classId, " 第2组 ", 1);
    duty().saveGroup(group);
    EXPECT_EQ(duty().listGroups().first().title, "第2组");
    EXPECT_EQ(duty().listGroups().first().syncVersion, 1);
    duty().saveGroup(group);
    EXPECT_EQ(duty().listGroups().first().syncVersion, 2);
    group.title = " ";
    EXPECT_EQ(messageOf([&] { duty().saveGroup(group); }), "请填写小组名称");

    // A synced group is kept marked; its live members follow one by one.
    const QStringList ids = addStudents(2);
    duty().replaceMembers(group.localId, ids);
    setSyncStatus("duty_groups", group.localId, "synced");
    // Only the first member is marked synced; the other keeps the state it was created in.
    db().execute("UPDATE duty_members SET sync_status = 'synced' WHERE student_local_id = ?", {SQLiteValue::text(ids.at(0))});
    duty().deleteGroup(group.localId);
    EXPECT_TRUE(duty().listGroups().isEmpty());
    // Read from the table because listGroups() leaves a marked group out.
    EXPECT_EQ(text("SELECT sync_status FROM duty_groups WHERE local_id = ?", {SQLiteValue::text(group.localId)}),
              "pending_delete");
    // Two saves and the deletion make three; the refused blank title and the change of members do
    // not count.
    EXPECT_EQ(count("SELECT sync_version FROM duty_groups"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM duty_members"), 1);
    // A group marked for deletion counts as gone, just like an id that never existed.
    EXPECT_EQ(messageOf([&] { duty().deleteGroup(group.localId); }), "记录不存在");
    EXPECT_EQ(messageOf([] { duty().deleteGroup("nope"); }), "记录不存在");
}

TEST_F(DutyGroupsTest, RolesKeepTheirLeader)
{
    EXPECT_EQ(roleTitles(), QStringList({"组长", "扫地", "擦黑板", "倒垃圾"}));
    // Reading the roles hands out the four starting ones without a notification.
    EXPECT_EQ(posts, 0);
    const QList<DutyRole> roles = duty().listRoles();
    EXPECT_EQ(messageOf([&] { duty().deleteRole(roles.at(0).localId); }), "「组长」不能删除，可改名称");
    DutyRole leader = roles.at(0);
    // The store ignores the cleared flag but takes the new title, so an edit cannot leave the
    // class without a leader.
    leader.isLeader = false;
    leader.title = "队长";
    duty().saveRole(leader);
    EXPECT_TRUE(duty().listRoles().first().isLeader);

    duty().deleteRole(roles.at(1).localId);
    EXPECT_EQ(roleTitles(), QStringList({"队长", "擦黑板", "倒垃圾"}));
    DutyRole blank = roles.at(2);
    blank.title = "\n";
    EXPECT_EQ(messageOf([&] { duty().saveRole(blank); }), "请填写分工名称");
    // The list was read before the deletion, so at(1) still carries the deleted id.
    EXPECT_EQ(messageOf([&] { duty().deleteRole(roles.at(1).localId); }), "记录不存在");
}

TEST_F(DutyGroupsTest, EveryOperationNeedsAClass)
{
    UserDefaults::standard().remove(ClassStore::currentClassKey);
    // The counts and lists are valid in themselves, so the message can only come from the missing
    // class.
    for (const auto& operation : std::initializer_list<std::function<void()>>{
             [] { duty().listGroups(); }, [] { duty().listRoles(); }, [] { duty().autoSplit(2, 0); },
             [] { duty().rotateOnce(); }, [] { duty().replaceAllGroups({{"a", {}}}); }}) {
        EXPECT_EQ(messageOf(operation), "请先创建班级");
    }
}
