/*
 * Checks the points store against the test database: ledger entries, rules, settings, class
 * summaries, the banner text and each student's pet. Operations go through points(), after which
 * the tests read the results back or count rows with SQL, the latter where a read through the
 * store would hide deleted rows or seed new ones. The inherited posts counter shows how often a
 * change was announced, so refused and silent work can be told from real writes. Dates and times
 * come from a clock that the tests set or advance, which makes occurrence dates and sort order
 * exact.
 */
#include "PointTestSupport.h"
#include "points/PointStoreError.h"
#include "storage/RecordSync.h"

#include <limits>

class PointStoreTest : public PointFixture {
protected:
    // One string per rule, title, signed delta, order and a star for built-ins, as in "课堂发言+2@0*".
    // Listing goes through the store, so calling this with no rules present seeds them.
    QStringList ruleLines()
    {
        QStringList lines;
        for (const PointRule& rule : points().listRules()) {
            lines << QStringLiteral("%1%2@%3%4").arg(rule.title, rule.deltaText()).arg(rule.sortOrder)
                         .arg(rule.isBuiltin ? "*" : "");
        }
        return lines;
    }

    // The fresh id makes the store treat the rule as new. To test an edit, start from a listed
    // rule instead.
    static PointRule customRule(const QString& title, qint64 delta, qint64 sortOrder)
    {
        PointRule rule;
        rule.localId = RecordSync::newLocalId();
        rule.title = title;
        rule.delta = delta;
        rule.sortOrder = sortOrder;
        return rule;
    }

    // Makes every later insert of a rule titled `title` fail, as a full disk would.
    static void failRuleInserts(const QString& title)
    {
        // The title is pasted into the SQL because SQLite allows no bound parameters inside a
        // trigger, so it must not contain a single quote. The trigger's name is fixed: drop
        // fail_rule before calling this again.
        db().execute(QStringLiteral("CREATE TEMP TRIGGER fail_rule BEFORE INSERT ON point_rules "
                                    "WHEN NEW.title = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                         .arg(title));
    }

    // One string per student: name, total, then today's change.
    QStringList summaryLines(bool sorted)
    {
        QStringList lines;
        for (const PointStudentSummary& row : points().summaries(sorted)) {
            lines << QStringLiteral("%1 %2 %3").arg(row.student.name).arg(row.points).arg(row.todayDelta);
        }
        return lines;
    }
};

TEST_F(PointStoreTest, FloorAtZeroCutsAndRefusesDeductions)
{
    const QString id = addStudent("张三", "1");
    points().apply(id, "作业优秀", 3);
    // Only 3 points are there to take, so the entry records -3 and not the -5 asked for. The
    // ledger's sum then stays equal to the total shown.
    const PointEntry cut = points().apply(id, "纪律提醒", -5);
    EXPECT_EQ(cut.delta, -3);
    EXPECT_EQ(cut.title, "纪律提醒");
    EXPECT_EQ(points().points(id), 0);
    EXPECT_EQ(messageOf([&] { points().apply(id, "迟到", -1); }), "积分已为 0，无法再扣");
    // The two accepted entries; the refused deduction left no row.
    EXPECT_EQ(points().listEntries(id).size(), 2);

    setFloorZero(false);
    // Without the floor the full -5 is recorded and the total goes from 0 to -5.
    EXPECT_EQ(points().apply(id, "纪律提醒", -5).delta, -5);
    EXPECT_EQ(points().points(id), -5);

    // With the floor switched on again, a negative total never turns a deduction into a gain.
    setFloorZero(true);
    EXPECT_EQ(messageOf([&] { points().apply(id, "迟到", -1); }), "积分已为 0，无法再扣");
    EXPECT_EQ(points().points(id), -5);
    // The floor limits deductions only: gains are recorded whole, even while the total is below 0.
    EXPECT_EQ(points().apply(id, "课堂发言", 2).delta, 2);
    EXPECT_EQ(points().apply(id, "课堂发言", 1000).delta, 1000);
}

TEST_F(PointStoreTest, ApplyValidatesBeforeWritingAndStoresTheEntry)
{
    const QString id = addStudent("张三", "1");
    const int before = posts;
    // Both arguments are wrong here and the reason is reported first. An ideographic space counts
    // as blank like the others.
    EXPECT_EQ(messageOf([&] { points().apply(id, " \n　", 0); }), "请填写原因");
    EXPECT_EQ(messageOf([&] { points().apply(id, "迟到", 0); }), "分值不能为 0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries"), 0);
    EXPECT_EQ(posts, before);

    // The title is trimmed, and a note of nothing but spaces is stored as NULL, not as an empty
    // text.
    const PointEntry entry = points().apply(id, "  好人好事 ", 4, QStringLiteral("rule-1"), QStringLiteral("   "));
    EXPECT_EQ(posts, before + 1);
    EXPECT_EQ(entry.title, "好人好事");
    EXPECT_FALSE(entry.note);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries WHERE note IS NULL AND rule_local_id = 'rule-1' "
                    "AND occur_date = '2025-03-05' AND sync_status = 'pending_create' AND sync_version = 1"),
              1);
    EXPECT_EQ(points().apply(id, "x", 1, std::nullopt, QStringLiteral(" 带伞 ")).note, "带伞");
    const QList<PointEntry> listed = points().listEntries(id);
    ASSERT_EQ(listed.size(), 2);
    // Both entries carry the same creation time, as the clock stands still, and the one written
    // later is listed first.
    EXPECT_EQ(listed.first().note, "带伞");
    EXPECT_EQ(listed.last().localId, entry.localId);
    EXPECT_EQ(listed.last().createdAt, Clock::nowMs());
}

TEST_F(PointStoreTest, ValuesStayWithinAMillionAndTotalsNeverOverflow)
{
    const QString id = addStudent("张三", "1");
    EXPECT_EQ(messageOf([&] { points().apply(id, "奖励", 1000001); }), "分值无效");
    // The smallest qint64 has no positive counterpart, so a range check that negated it would
    // overflow.
    EXPECT_EQ(messageOf([&] { points().apply(id, "扣分", std::numeric_limits<qint64>::min()); }), "分值无效");
    EXPECT_EQ(messageOf([&] { points().saveRule(customRule("大奖", 9223372036854775807LL, 9)); }),
              "分值无效");
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries"), 0);
    EXPECT_EQ(points().apply(id, "奖励", 1000000).delta, 1000000);

    // Rows restored from elsewhere may hold anything: the sums stop at the
    // limit and a deduction still works.
    for (int i = 0; i < 2; ++i) {
        // Written straight into the table, because apply would refuse such a delta. Two of them
        // plus the 1000000 above exceed qint64, and as they are dated today, the sum for today has
        // to stop at the limit as well.
        db().execute(
            QStringLiteral("INSERT INTO point_entries (local_id, owner_user_id, student_local_id, title, "
                           "delta, occur_date, created_at, updated_at, sync_status) VALUES (?, ?, ?, '导入', "
                           "9223372036854775807, '2025-03-05', 1, 1, 'synced')"),
            {SQLiteValue::text(RecordSync::newLocalId()), SQLiteValue::text(classId), SQLiteValue::text(id)});
    }
    const qint64 most = std::numeric_limits<qint64>::max();
    EXPECT_EQ(points().points(id), most);
    EXPECT_EQ(summaryLines(true), QStringList({QStringLiteral("张三 %1 %1").arg(most)}));
    // The capped total still counts as plenty to take from, so the floor leaves the -1 whole.
    EXPECT_EQ(points().apply(id, "迟到", -1).delta, -1);
}

TEST_F(PointStoreTest, LedgerOrderDeletionAndReset)
{
    const QString id = addStudent("张三", "1");
    const QString otherClass = addClass("二班");
    const PointEntry first = points().apply(id, "a", 1);
    // One second separates the two entries, so their order follows from their times alone.
    Clock::advance(1000);
    const PointEntry second = points().apply(id, "b", 2);
    // Entry c is written last but dated yesterday, so it must come last in the list: newest time
    // first, not newest insertion first.
    Clock::setFixed(QDateTime(today.addDays(-1), QTime(12, 0)));
    points().apply(id, "c", 4);
    Clock::setFixed(QDateTime(today, QTime(10, 0)));
    QStringList titles;
    for (const PointEntry& entry : points().listEntries(id)) {
        titles << entry.title;
    }
    EXPECT_EQ(titles, QStringList({"b", "a", "c"}));

    // This entry is still pending creation, so its row is removed outright.
    points().deleteEntry(first.localId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries WHERE local_id = ?", {SQLiteValue::text(first.localId)}), 0);
    EXPECT_EQ(messageOf([&] { points().deleteEntry(first.localId); }), "记录不存在");

    // Once synced, a deleted entry stays as a row marked pending_delete, with its version raised
    // from 1 to 2 and the time of deletion, so that the deletion can be passed on.
    setSyncStatus("point_entries", second.localId, "synced");
    points().deleteEntry(second.localId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries WHERE local_id = ? AND sync_status = 'pending_delete' "
                    "AND sync_version = 2 AND deleted_at = ?",
                    {SQLiteValue::text(second.localId), SQLiteValue::integer(Clock::nowMs())}),
              1);
    // Of 1 + 2 + 4 only c's 4 remains: the marked row no longer counts, and deleting it again
    // finds nothing.
    EXPECT_EQ(points().points(id), 4);
    EXPECT_EQ(messageOf([&] { points().deleteEntry(second.localId); }), "记录不存在");

    // A row of the second class, there to show that the reset stays within the current one.
    db().execute("INSERT INTO point_entries(local_id, owner_user_id, student_local_id, title, delta, occur_date, "
                 "created_at, updated_at, sync_status) VALUES('x', ?, 's', 't', 9, '2025-03-05', 0, 0, 'synced')",
                 {SQLiteValue::text(otherClass)});
    const int before = posts;
    points().resetSemester();
    EXPECT_EQ(posts, before + 1);
    // No row of the class is left, not even the one that was marked pending_delete.
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries WHERE owner_user_id = ?", {SQLiteValue::text(classId)}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_entries"), 1);
}

TEST_F(PointStoreTest, BuiltinRulesAreSeededSilentlyAndComeBack)
{
    const QStringList builtins{"课堂发言+2@0*", "作业优秀+2@1*", "值日认真+1@2*", "助人为乐+3@3*",
                               "迟到-1@4*",     "未交作业-1@5*", "纪律提醒-2@6*"};
    EXPECT_EQ(ruleLines(), builtins);
    // Listing the rules for the first time writes seven rows, yet nothing is announced.
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_rules WHERE sync_version = 0 AND sync_status = 'pending_create'"), 7);
    EXPECT_EQ(ruleLines(), builtins); // no second seeding

    // The loop runs over a list fetched once. Listing again inside it would seed the rules anew
    // after the last deletion.
    for (const PointRule& rule : points().listRules()) {
        points().deleteRule(rule.localId);
    }
    // Counted with SQL because listing would bring the rules back, as the next line then shows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_rules"), 0);
    EXPECT_EQ(ruleLines(), builtins);
}

TEST_F(PointStoreTest, SavingRules)
{
    EXPECT_EQ(messageOf([] { points().saveRule(customRule("  ", 2, 0)); }), "请填写规则名称");
    EXPECT_EQ(messageOf([] { points().saveRule(customRule("扫地", 0, 0)); }), "分值不能为 0");
    EXPECT_EQ(posts, 0);

    PointRule edited = points().listRules().first();
    // Marked as synced so that the save has to turn the status into a pending update.
    setSyncStatus("point_rules", edited.localId, "synced");
    edited.title = " 积极发言 ";
    edited.delta = 5;
    // The built-in flag and the creation time are altered on purpose: for an existing rule the
    // store keeps its own values and takes only the edited ones.
    edited.isBuiltin = false;
    edited.createdAt = 1;
    Clock::advance(5000);
    points().saveRule(edited);
    const PointRule saved = points().listRules().first();
    EXPECT_EQ(saved.title, "积极发言");
    EXPECT_EQ(saved.delta, 5);
    EXPECT_TRUE(saved.isBuiltin);
    EXPECT_EQ(saved.syncStatus, SyncStatus::PendingUpdate);
    // Seeded rules start at version 0, so the first edit makes it 1.
    EXPECT_EQ(saved.syncVersion, 1);
    // The rule was seeded before the clock moved on by 5000 ms, so its creation time lies that far
    // back while the update time is now.
    EXPECT_EQ(saved.createdAt, Clock::nowMs() - 5000);
    EXPECT_EQ(saved.updatedAt, Clock::nowMs());

    // A rule marked deleted is saved as a new one.
    setSyncStatus("point_rules", saved.localId, "synced");
    points().deleteRule(saved.localId);
    EXPECT_EQ(messageOf([&] { points().deleteRule(saved.localId); }), "记录不存在");
    PointRule revived = saved;
    revived.isBuiltin = false;
    points().saveRule(revived);
    const PointRule again = points().listRules().first();
    EXPECT_EQ(again.localId, saved.localId);
    // Unlike an edit, saving over a deleted rule takes the caller's built-in flag, creates it anew
    // with the current time and starts at version 1.
    EXPECT_FALSE(again.isBuiltin);
    EXPECT_EQ(again.syncStatus, SyncStatus::PendingCreate);
    EXPECT_EQ(again.syncVersion, 1);
    EXPECT_EQ(again.createdAt, Clock::nowMs());
}

TEST_F(PointStoreTest, RestoringBuiltinsAfterTheCustomRules)
{
    points().saveRule(customRule("扫地", 1, 0));
    points().saveRule(customRule("领读", 2, 1));
    points().saveRule(customRule("讲话", -1, 2));
    // Custom rules alone: no seeding.
    EXPECT_EQ(ruleLines(), QStringList({"扫地+1@0", "领读+2@1", "讲话-1@2"}));
    // An edited built-in, written directly with order 7. Restoring has to drop it, and its order
    // must not push the new ones further back.
    db().execute("INSERT INTO point_rules(local_id, owner_user_id, title, delta, sort_order, is_builtin, created_at, "
                 "updated_at, sync_status) VALUES('old', ?, '改过的', 9, 7, 1, 0, 0, 'synced')",
                 {SQLiteValue::text(classId)});
    const int before = posts;
    points().restoreBuiltinRules();
    EXPECT_EQ(posts, before + 1);
    // The highest custom order is 2, so the seven built-ins follow at 3 to 9.
    EXPECT_EQ(ruleLines(), QStringList({"扫地+1@0", "领读+2@1", "讲话-1@2", "课堂发言+2@3*", "作业优秀+2@4*",
                                        "值日认真+1@5*", "助人为乐+3@6*", "迟到-1@7*", "未交作业-1@8*",
                                        "纪律提醒-2@9*"}));
}

TEST_F(PointStoreTest, AFailedSeedingOrRestoreLeavesTheRulesAsTheyWere)
{
    // 纪律提醒 is the last of the seven to be seeded, so six inserts succeed before the failure.
    // Finding no rows afterwards shows that they were undone together.
    failRuleInserts("纪律提醒");
    EXPECT_FALSE(messageOf([] { points().listRules(); }).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_rules"), 0);

    db().execute("DROP TRIGGER fail_rule");
    points().listRules();
    // Index 4 is 迟到. Its new title would be lost in a restore, so finding it afterwards proves
    // that the old rules were kept.
    PointRule edited = points().listRules().at(4);
    edited.title = "迟到早退";
    points().saveRule(edited);
    const QStringList before = ruleLines();
    const int postsBefore = posts;
    failRuleInserts("纪律提醒");
    EXPECT_FALSE(messageOf([] { points().restoreBuiltinRules(); }).isEmpty());
    EXPECT_EQ(ruleLines(), before);
    EXPECT_EQ(posts, postsBefore);
}

TEST_F(PointStoreTest, SettingsAreWrittenOnceAndTheBannerWritesNothing)
{
    // With no settings row yet, the banner and the summaries work from defaults and neither create
    // the row nor announce anything.
    EXPECT_EQ(points().bannerSubtitle(), "点名加减分，青铜到王者，激励看得见");
    EXPECT_TRUE(points().summaries(true).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_settings"), 0);
    EXPECT_EQ(posts, 0);

    // The first call to settings() writes the default row and announces it once; the second finds
    // the row and stays silent.
    const PointSettings first = points().settings();
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(first.showLeaderboard);
    EXPECT_TRUE(first.floorZero);
    EXPECT_FALSE(first.showTier);
    EXPECT_FALSE(first.showPet);
    EXPECT_EQ(first.petSpecies, PointPetSpecies::Dragon);
    EXPECT_EQ(first.ownerUserId, classId);
    points().settings();
    EXPECT_EQ(posts, 1);

    PointSettings changed = first;
    // The owner given by the caller is ignored: the settings are saved for the current class, as
    // the count below confirms.
    changed.ownerUserId = "elsewhere";
    changed.showTier = true;
    changed.petSpecies = PointPetSpecies::Owl;
    points().saveSettings(changed);
    EXPECT_EQ(points().settings().petSpecies, PointPetSpecies::Owl);
    EXPECT_TRUE(points().settings().showTier);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_settings WHERE owner_user_id = ?", {SQLiteValue::text(classId)}), 1);
    // A species that the catalogue doesn't know reads as Dragon instead of failing.
    db().execute("UPDATE point_settings SET pet_species = 'cow'");
    EXPECT_EQ(points().settings().petSpecies, PointPetSpecies::Dragon);
}

TEST_F(PointStoreTest, SummariesRankEqualPointsByNumberThenRosterOrder)
{
    addStudent("零号", "0");
    const QString two = addStudent("二号", "2");
    const QString ten = addStudent("十号", "10");
    const QString one = addStudent("一号", "1");
    // "3" and "03" are the same number, so these two tie and the roster order decides, with 甲
    // added first.
    const QString jia = addStudent("甲", "3");
    const QString yi = addStudent("乙", "03");
    for (const QString& id : {two, ten, one}) {
        points().apply(id, "a", 5);
    }
    // Yesterday's entries count for the total only.
    Clock::setFixed(QDateTime(today.addDays(-1), QTime(23, 0)));
    // 乙's entry is written before 甲's, so the order of the ledger can't be what puts 甲 first.
    points().apply(yi, "a", 7);
    points().apply(jia, "a", 7);
    Clock::setFixed(QDateTime(today, QTime(10, 0)));
    // Both get 7 - 2 = 5 in total, with -2 for today.
    points().apply(jia, "b", -2);
    points().apply(yi, "b", -2);
    // A student who left the roster counts in the map but not on the board.
    points().apply("gone", "a", 50);

    EXPECT_EQ(summaryLines(false),
              QStringList({"零号 0 0", "一号 5 5", "二号 5 5", "甲 5 -2", "乙 5 -2", "十号 5 5"}));
    // Five students share 5 points and are ordered by number, where 10 comes after 3 as it would
    // not in a comparison of text. 零号 has the lowest number but no points, so it comes last here.
    EXPECT_EQ(summaryLines(true),
              QStringList({"一号 5 5", "二号 5 5", "甲 5 -2", "乙 5 -2", "十号 5 5", "零号 0 0"}));
    points().apply(ten, "c", 1);
    EXPECT_EQ(summaryLines(true).first(), "十号 6 6");
    const QHash<QString, qint64> map = points().pointsMap();
    EXPECT_EQ(map.value("gone"), 50);
    EXPECT_EQ(map.value(jia), 5);
    // Five students with entries and the one who left; 零号 has no entries and so no key in the map.
    EXPECT_EQ(map.size(), 6);
}

TEST_F(PointStoreTest, Banner)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    points().apply(li, "a", 2);
    points().apply(li, "b", -2);
    // 李四's two entries cancel out, and a total of 0 counts as no points, so the banner still shows
    // its introduction.
    EXPECT_EQ(points().bannerSubtitle(), "点名加减分，青铜到王者，激励看得见");
    setShowPet(true);
    EXPECT_EQ(points().bannerSubtitle(), "点名加减分，每人可养自己的宠物");

    setFloorZero(false);
    // A deduction from 0 needs the floor off. The total of -2 is a record but not a lead, so the
    // banner counts students with points and names no one.
    points().apply(zhang, "c", -2);
    EXPECT_EQ(points().bannerSubtitle(), "本班已有 1 人有积分记录");

    // -2 + 57 = 55, the first positive total, so a leader is named, with the pet's stage while
    // pets are shown and the tier once they aren't.
    points().apply(zhang, "d", 57);
    EXPECT_EQ(points().bannerSubtitle(), "当前榜首 张三 · 小龙·成长 55 分");
    setShowPet(false);
    EXPECT_EQ(points().bannerSubtitle(), "当前榜首 张三 · 白银 55 分");
    // A namesake without points still says which 张三 leads.
    addStudent("张三", "9");
    EXPECT_EQ(points().bannerSubtitle(), "当前榜首 张三（1） · 白银 55 分");

    clearCurrentClass();
    const int before = posts;
    // The banner falls back to its introduction without a class, where the store's other
    // operations fail.
    EXPECT_EQ(points().bannerSubtitle(), "点名加减分，青铜到王者，激励看得见");
    EXPECT_EQ(posts, before);
}

TEST_F(PointStoreTest, PetsOfTheirOwn)
{
    const QString id = addStudent("张三", "1");
    const QString other = addStudent("李四", "2");
    points().setPetSpecies(PointPetSpecies::Fox, id);
    // The second choice replaces the first, leaving one row per student.
    points().setPetSpecies(PointPetSpecies::Owl, id);
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_student_pets"), 1);
    PointStore::ResolvedPet pet = points().resolvePet(id);
    EXPECT_EQ(pet.species, PointPetSpecies::Owl);
    EXPECT_TRUE(pet.custom);
    EXPECT_EQ(points().petSpeciesMap().value(id), PointPetSpecies::Owl);

    // The new class default reaches 李四, who has no pet of their own, and passes by 张三, who has.
    PointSettings settings = points().settings();
    settings.petSpecies = PointPetSpecies::Panda;
    points().saveSettings(settings);
    const QList<PointStudentSummary> rows = points().summaries(false);
    EXPECT_EQ(rows.at(0).petSpecies, PointPetSpecies::Owl);
    EXPECT_TRUE(rows.at(0).isPetCustom);
    EXPECT_EQ(rows.at(1).petSpecies, PointPetSpecies::Panda);
    EXPECT_FALSE(rows.at(1).isPetCustom);

    const int before = posts;
    points().clearPetSpecies(id);
    // Clearing a pet that is already cleared is no error and is announced like the first time.
    points().clearPetSpecies(id);
    EXPECT_EQ(posts, before + 2);
    pet = points().resolvePet(id);
    EXPECT_EQ(pet.species, PointPetSpecies::Panda);
    EXPECT_FALSE(pet.custom);

    db().execute("INSERT INTO point_student_pets VALUES(?, ?, 'cow', 0)",
                 {SQLiteValue::text(classId), SQLiteValue::text(other)});
    // An unknown stored species becomes Dragon and not the class default, Panda, and the student
    // still counts as having a pet of their own.
    EXPECT_EQ(points().resolvePet(other).species, PointPetSpecies::Dragon);
    EXPECT_TRUE(points().resolvePet(other).custom);
    EXPECT_EQ(points().summaries(false).at(1).petSpecies, PointPetSpecies::Dragon);
}

TEST_F(PointStoreTest, EveryOperationNeedsAClass)
{
    clearCurrentClass();
    // Some of these arguments would be refused anyway, such as a rule without a name or an entry
    // that doesn't exist. Getting the message about the class shows that this check comes first.
    const std::function<void()> operations[] = {
        [] { points().settings(); },
        [] { points().saveSettings({}); },
        [] { points().pointsMap(); },
        [] { points().points("s"); },
        [] { points().listEntries("s"); },
        [] { points().apply("s", "a", 1); },
        [] { points().deleteEntry("e"); },
        [] { points().resetSemester(); },
        [] { points().listRules(); },
        [] { points().saveRule(PointRule{}); },
        [] { points().deleteRule("r"); },
        [] { points().restoreBuiltinRules(); },
        [] { points().summaries(true); },
        [] { points().petSpeciesMap(); },
        [] { points().resolvePet("s"); },
        [] { points().setPetSpecies(PointPetSpecies::Fox, "s"); },
        [] { points().clearPetSpecies("s"); },
    };
    for (const auto& operation : operations) {
        EXPECT_EQ(messageOf(operation), "请先创建班级");
    }
    // Not even settings(), which writes on its first call, announced anything.
    EXPECT_EQ(posts, 0);
}
