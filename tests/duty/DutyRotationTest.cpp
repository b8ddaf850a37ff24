/*
 * Checks which groups are on duty on a given day and who holds which role. The settings hold a
 * mode, an anchor day, an offset and whether days count; onDutyGroupIndexes() turns them into
 * group indexes, while the roster calls are checked through stored groups. Rosters are asked for a
 * day, but the banner takes none, so its test moves Clock. Expected values are counted from the
 * fixture's today, Wednesday 2025-03-05.
 */
#include "DutyTestSupport.h"
#include "duty/DutyStoreError.h"
#include "storage/StudentDateFormat.h"

namespace {

// Builds settings in memory, so the table of cases below needs no stored rows. The anchor may be
// empty when days do not count.
DutySettings settingsWith(DutyScheduleMode mode, bool autoByDay, const QString& anchor, qint64 offset)
{
    DutySettings s = DutySettings::blank("c");
    s.scheduleMode = mode;
    s.autoByDay = autoByDay;
    s.anchorDate = anchor;
    s.rotateOffset = offset;
    return s;
}

} // namespace

class DutyRotationTest : public DutyFixture {
protected:
    // Makes `count` groups of one student each, titled 第1组 ….
    void makeGroups(int count)
    {
        // As many students as groups puts s1 alone in 第1组, s2 in 第2组 and so on. autoSplit() takes
        // 2 to 12 groups, so the count has to lie in that range.
        addStudents(count);
        duty().autoSplit(count, 0);
    }

    // An empty string means nobody is on duty. When several groups are, only the first is given,
    // so this does not suit the within-group mode.
    QString onDutyTitle(const QDate& day)
    {
        const auto rosters = duty().rosters(day);
        return rosters.isEmpty() ? QString() : rosters.first().group.title;
    }
};

TEST_F(DutyRotationTest, FirstReadWritesTheDefaultsOnceAndDamagedRowsReadSafely)
{
    // The first read stores the default row and posts once; the second read below posts nothing
    // more.
    const DutySettings first = duty().settings();
    EXPECT_EQ(first.scheduleMode, DutyScheduleMode::GroupRotate);
    EXPECT_TRUE(first.autoByDay);
    EXPECT_EQ(first.anchorDate, "2025-03-05");
    EXPECT_EQ(count("SELECT COUNT(*) FROM duty_settings"), 1);
    EXPECT_EQ(posts, 1);
    duty().settings();
    EXPECT_EQ(posts, 1);

    // A mode that does not exist and an impossible date, beside an offset that has to survive.
    db().execute("UPDATE duty_settings SET schedule_mode = 'sometimes', anchor_date = '2024-13-40', rotate_offset = 2");
    const DutySettings damaged = duty().settings();
    EXPECT_EQ(damaged.scheduleMode, DutyScheduleMode::GroupRotate);
    // Without a usable anchor no days are counted, so thirty days later the offset is still 2.
    EXPECT_EQ(damaged.effectiveOffset(today.addDays(30)), 2);
}

TEST_F(DutyRotationTest, GroupsOnDutyByModeAndDay)
{
    const QString threeDaysAgo = StudentDateFormat::day(today.addDays(-3));
    // Indexes count from zero. Group rotation adds the days since the anchor to the offset and
    // wraps at the number of groups: three days give 3, a manual 7 in five groups gives 2, and -1
    // gives 4. Weekday mode ignores the anchor and counts Monday as 0, so with three groups
    // Thursday is 3 and wraps to 0, Friday is 4 and wraps to 1, and an offset of 1 moves Monday to
    // 1. Saturday has nobody; within groups, everybody.
    const struct {
        const char* what;
        DutySettings settings;
        qint64 groups;
        QDate day;
        QList<qint64> indexes;
    } cases[] = {
        {"anchor three days back", settingsWith(DutyScheduleMode::GroupRotate, true, threeDaysAgo, 0), 5, today, {3}},
        {"a day before the anchor counts 0", settingsWith(DutyScheduleMode::GroupRotate, true, "2025-03-05", 0), 5,
         today.addDays(-2), {0}},
        {"manual, offset 7", settingsWith(DutyScheduleMode::GroupRotate, false, threeDaysAgo, 7), 5, today, {2}},
        {"negative offset stays in the list", settingsWith(DutyScheduleMode::GroupRotate, false, "", -1), 5, today, {4}},
        {"weekday Monday", settingsWith(DutyScheduleMode::Weekday, true, threeDaysAgo, 0), 3, QDate(2025, 3, 3), {0}},
        {"weekday Thursday", settingsWith(DutyScheduleMode::Weekday, true, threeDaysAgo, 0), 3, QDate(2025, 3, 6), {0}},
        {"weekday Friday", settingsWith(DutyScheduleMode::Weekday, true, threeDaysAgo, 0), 3, QDate(2025, 3, 7), {1}},
        {"weekday Saturday", settingsWith(DutyScheduleMode::Weekday, true, threeDaysAgo, 0), 3, QDate(2025, 3, 8), {}},
        {"weekday rotated once", settingsWith(DutyScheduleMode::Weekday, true, threeDaysAgo, 1), 3, QDate(2025, 3, 3), {1}},
        {"within group", settingsWith(DutyScheduleMode::WithinGroup, true, threeDaysAgo, 0), 3, today, {0, 1, 2}},
        {"no groups", settingsWith(DutyScheduleMode::WithinGroup, true, threeDaysAgo, 0), 0, today, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DutyStore::onDutyGroupIndexes(c.settings, c.groups, c.day), c.indexes) << c.what;
    }
}

TEST_F(DutyRotationTest, RotatingOnceAndChangingTheModeMoveTheRotation)
{
    makeGroups(5);
    DutySettings s = duty().settings();
    // Offset 0 plus three days gives index 3, 第4组. Rotating once makes it 4, 第5组, and a day later
    // 5 wraps to 0, 第1组.
    s.anchorDate = StudentDateFormat::day(today.addDays(-3));
    duty().saveSettings(s);
    EXPECT_EQ(onDutyTitle(today), "第4组");
    duty().rotateOnce();
    EXPECT_EQ(onDutyTitle(today), "第5组");
    EXPECT_EQ(onDutyTitle(today.addDays(1)), "第1组");

    // Choosing group rotation again restarts the day count today, keeping the offset.
    duty().setScheduleMode(DutyScheduleMode::GroupRotate);
    // No days have passed since the new anchor, so the kept offset of 1 alone gives index 1.
    EXPECT_EQ(onDutyTitle(today), "第2组");

    s = duty().settings();
    s.anchorDate = "2025-01-01";
    duty().saveSettings(s);
    duty().setScheduleMode(DutyScheduleMode::Weekday);
    duty().setScheduleMode(DutyScheduleMode::WithinGroup);
    // Changing to either of the other two modes leaves the anchor alone.
    EXPECT_EQ(duty().settings().anchorDate, "2025-01-01");
}

TEST_F(DutyRotationTest, RolesGoToMembersByPosition)
{
    const QStringList ids = addStudents(6);
    duty().replaceAllGroups({{"甲", ids}, {"乙", ids.mid(0, 2)}, {"丙", {}}});
    DutySettings s = duty().settings();
    s.scheduleMode = DutyScheduleMode::WithinGroup;
    s.autoByDay = false;
    // With daily counting off, the offset alone decides which member starts.
    s.rotateOffset = 2;
    duty().saveSettings(s);

    const auto rosters = duty().rosters(today);
    ASSERT_EQ(rosters.size(), 3);
    auto names = [](const DutyGroupRoster& roster) {
        QStringList result;
        for (const DutySlot& slot : roster.slots) {
            result << slot.studentName;
        }
        return result;
    };
    // The offset skips two members, so the four roles go to the third through the sixth, and s1
    // and s2 have none.
    EXPECT_EQ(names(rosters.at(0)), QStringList({"s3", "s4", "s5", "s6"}));
    EXPECT_EQ(rosters.at(0).leaderName(), "s3");
    // Two members and four roles: each holds two, the offset moving them on.
    EXPECT_EQ(names(rosters.at(1)), QStringList({"s1", "s2", "s1", "s2"}));
    // A group without members still gets one slot for each role.
    EXPECT_EQ(names(rosters.at(2)), QStringList({"待安排", "待安排", "待安排", "待安排"}));
    EXPECT_EQ(DutyGroupRoster{}.leaderName(), "未安排");

    // A student who left the class shows as 未知.
    store().deleteStudent(ids.at(3));
    // s4 keeps the second place after leaving, so nobody else's role shifts.
    EXPECT_EQ(names(duty().rosters(today).at(0)).at(1), "未知");
    EXPECT_TRUE(duty().offDutyRosters(today).isEmpty());
}

// A student who left is 未知 on the duty line however the row went: kept
// marked deleted because it was synced before, or brought back marked deleted
// by a phone's backup (a student never synced is removed outright, above).
TEST_F(DutyRotationTest, AStudentKeptAsDeletedIsUnknownOnTheDutyLine)
{
    const QStringList ids = addStudents(3);
    duty().replaceAllGroups({{"甲", ids}});
    duty().saveSettings(settingsWith(DutyScheduleMode::WithinGroup, false, "2025-03-05", 0));

    // Marked synced first; otherwise deleteStudent() would remove the row outright and this would
    // repeat the case above.
    db().execute("UPDATE students SET sync_status = 'synced', server_id = 'srv-2' WHERE local_id = ?",
                 {SQLiteValue::text(ids.at(1))});
    store().deleteStudent(ids.at(1));
    db().execute("UPDATE students SET deleted_at = 1741000000000, sync_status = 'pending_delete' "
                 "WHERE local_id = ?",
                 {SQLiteValue::text(ids.at(2))});
    // Makes sure that both rows are still there and marked. Had one been removed, the names below
    // would come out the same without testing this.
    ASSERT_EQ(db().query("SELECT COUNT(*) FROM students WHERE deleted_at IS NOT NULL", {}, mapFirstColumnInt)
                  .value(0),
              2);

    QStringList names;
    for (const DutySlot& slot : duty().rosters(today).at(0).slots) {
        names << slot.studentName;
    }
    // Both places are kept, and with three members the fourth role goes round to s1.
    EXPECT_EQ(names, QStringList({"s1", "未知", "未知", "s1"}));
}

TEST_F(DutyRotationTest, OffDutyGroupsAreListedInGroupOrder)
{
    makeGroups(4);
    QStringList titles;
    for (const DutyGroupRoster& roster : duty().offDutyRosters(today)) {
        titles << roster.group.title;
    }
    // A new split puts 第1组 on duty today, and the others follow in list order.
    EXPECT_EQ(titles, QStringList({"第2组", "第3组", "第4组"}));
    duty().setScheduleMode(DutyScheduleMode::Weekday);
    EXPECT_EQ(duty().offDutyRosters(QDate(2025, 3, 8)).size(), 4);
}

TEST_F(DutyRotationTest, StatusLine)
{
    EXPECT_EQ(duty().bannerSubtitle(), "分组值日，今天一组明天换一组");
    duty().setScheduleMode(DutyScheduleMode::Weekday);
    Clock::setFixed(QDateTime(QDate(2025, 3, 8), QTime(9, 0)));
    // There are no groups yet, so the weekend line takes precedence over the invitation seen
    // above.
    EXPECT_EQ(duty().bannerSubtitle(), "周末一般不排值日");
    Clock::setFixed(QDateTime(today, QTime(9, 0)));

    const QStringList ids = addStudents(5);
    duty().replaceAllGroups({{"第1组", {ids.at(0)}}, {"第2组", {ids.at(1)}}, {"第3组", {ids.at(2)}},
                             {"第4组", {ids.at(3)}}, {"第5组", {ids.at(4)}}});
    duty().setScheduleMode(DutyScheduleMode::GroupRotate);
    duty().rotateOnce();
    // Counting starts today, so one rotation gives index 1. The only member of 第2组 holds all the
    // roles, leader included.
    EXPECT_EQ(duty().bannerSubtitle(), "今日值日：第2组 · 组长s2");
    duty().setScheduleMode(DutyScheduleMode::WithinGroup);
    // All five groups are on duty, but the line names only the first three leaders.
    EXPECT_EQ(duty().bannerSubtitle(), "今日组长：第1组s1、第2组s2、第3组s3");

    UserDefaults::standard().remove(ClassStore::currentClassKey);
    // Without a class the banner falls back to its invitation, while settings() refuses with an
    // error.
    EXPECT_EQ(duty().bannerSubtitle(), "分组值日，今天一组明天换一组");
    EXPECT_EQ(messageOf([] { duty().settings(); }), "请先创建班级");
}
