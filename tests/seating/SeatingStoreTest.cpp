/*
 * Tests SeatingStore against the test database: the working chart, layout changes, saved plans and
 * pairs to keep apart. Calls go through the store, and results are checked both through it and by
 * direct SQL, which shows rows and sync columns the store does not hand out. Direct SQL also sets
 * up states such as an already synced chart. messageOf() yields the message of a refused call, and
 * SeatingPostCounter counts change posts from the moment it is created.
 */
#include "SeatingTestSupport.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingStore.h"
#include "storage/ClassStoreError.h"

#include <gtest/gtest.h>

using namespace SeatingTest;

namespace {

SeatingStore& store()
{
    return SeatingStore::shared();
}

class SeatingStoreTest : public SeatingStoreFixture {
protected:
    qint64 seatRows(const QString& chartId)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM seating_seats WHERE chart_local_id = ?"),
                     {SQLiteValue::text(chartId)});
    }
    QString chartField(const QString& column, const QString& chartId)
    {
        // Only values can be bound in SQL, so the column name is spliced into the text while the
        // id is bound. setField() does the same with a whole assignment list, which lets one call
        // set several columns.
        return text(QStringLiteral("SELECT %1 FROM seating_charts WHERE local_id = ?").arg(column),
                    {SQLiteValue::text(chartId)});
    }
    void setField(const QString& chartId, const QString& assignment)
    {
        db().execute(QStringLiteral("UPDATE seating_charts SET %1 WHERE local_id = ?").arg(assignment),
                     {SQLiteValue::text(chartId)});
    }
    // The working chart with the given text rows (see chartOf), stored.
    SeatingChart storedWorking(const QStringList& rows, const QList<qint64>& aisles = {})
    {
        // Keeps the id and title of the working chart and replaces its layout. The chart is read
        // again after saving, so callers compare with what was stored.
        SeatingChart chart = store().current();
        const SeatingChart layout = chartOf(rows, aisles);
        chart.rows = layout.rows;
        chart.cols = layout.cols;
        chart.aisles = aisles;
        chart.seats = layout.seats;
        store().save(chart);
        return store().current();
    }
};

} // namespace

TEST_F(SeatingStoreTest, CurrentCreatesTheWorkingChartOnce)
{
    // Created before the first current() call, so that the post for creating the chart is counted.
    SeatingPostCounter posts;
    const SeatingChart first = store().current();
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seating_charts"), 1);
    // The default chart is 8 by 8, which gives 64 seat rows.
    EXPECT_EQ(seatRows(first.localId), 64);
    EXPECT_EQ(chartField("sync_version", first.localId), "0");
    EXPECT_EQ(chartField("sync_status", first.localId), "pending_create");
    EXPECT_EQ(chartField("title", first.localId), "当前座位表");
    EXPECT_EQ(chartField("owner_user_id", first.localId), classId);

    // Drops one row of eight cells behind the store's back, leaving 56 in the table. Reading fills
    // the gaps in memory only, so nothing is written or posted.
    db().execute("DELETE FROM seating_seats WHERE row_index = 7");
    const SeatingChart second = store().current();
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(second.localId, first.localId);
    EXPECT_EQ(second.seats.size(), 64) << "missing cells come back empty";
    EXPECT_EQ(seatRows(first.localId), 56) << "and are not written back";
}

TEST_F(SeatingStoreTest, CurrentPrefersTheChartChangedLastAndNeedsAClass)
{
    const SeatingChart first = store().current();
    SeatingChart twin = SeatingChart::blank(classId, SeatingPreset::all().at(2));
    store().save(twin);
    // Both charts now count as working charts. Ageing the first one makes the twin the latest,
    // whatever the clock said when each was saved.
    setField(first.localId, "updated_at = 1");
    EXPECT_EQ(store().current().localId, twin.localId);

    UserDefaults::standard().remove(ClassStore::currentClassKey);
    EXPECT_EQ(messageOf([] { store().current(); }), "请先创建班级");
}

TEST_F(SeatingStoreTest, SaveValidatesSizeAndDoubleSeating)
{
    SeatingChart chart = store().current();
    // Both limits are inclusive, and rows are checked before columns: 1 by 21 breaks both rules
    // and reports the rows.
    const struct {
        qint64 rows;
        qint64 cols;
        QString message;
    } sizes[] = {{1, 8, "排数请在 2–20 之间"}, {20, 21, "列数请在 2–20 之间"}, {1, 21, "排数请在 2–20 之间"},
                 {21, 2, "排数请在 2–20 之间"}, {2, 1, "列数请在 2–20 之间"}, {20, 20, ""}, {2, 2, ""}};
    for (const auto& c : sizes) {
        SeatingChart resized = chart;
        resized.rows = c.rows;
        resized.cols = c.cols;
        EXPECT_EQ(messageOf([&] { store().save(resized); }), c.message) << c.rows << "x" << c.cols;
    }

    SeatingChart twice = chartOf({"a . a", ". . ."});
    // Borrowing the id makes the save aim at the existing working chart.
    twice.localId = chart.localId;
    EXPECT_EQ(messageOf([&] { store().save(twice); }), "同一名学生不能坐两个座位");
    // Row 5 lies outside this two-row chart. Student b also takes the place of the second a, so b
    // would count as seated twice if the outside seat were not dropped before the check.
    twice.seats.append(SeatingSeat{"outside", chart.localId, 5, 0, QStringLiteral("b"), false});
    twice.seat(0, 2)->studentLocalId = QStringLiteral("b");
    EXPECT_EQ(messageOf([&] { store().save(twice); }), "") << "a seat outside the grid is dropped first";
}

TEST_F(SeatingStoreTest, SaveKeepsTheSyncBookkeeping)
{
    SeatingChart chart = SeatingChart::blank(classId, SeatingPreset::all().first());
    // Saved as a plan and not as the working chart, so current() plays no part here.
    chart.isCurrent = false;
    chart.title = QStringLiteral("方案");
    store().save(chart);
    // A chart first written by save() starts at version 1, and each further save adds one. Its
    // status stays pending_create while it has not been marked synced.
    EXPECT_EQ(chartField("sync_version", chart.localId), "1");
    store().save(chart);
    EXPECT_EQ(chartField("sync_version", chart.localId), "2");
    EXPECT_EQ(chartField("sync_status", chart.localId), "pending_create");

    // Saving a chart that was synced, or marked for deletion, turns it into a pending update and
    // clears the deletion time, so a save also revives a deleted chart.
    for (const char* status : {"synced", "pending_delete"}) {
        setField(chart.localId, QStringLiteral("sync_status = '%1', deleted_at = 5").arg(status));
        SeatingPostCounter posts;
        store().save(chart);
        EXPECT_EQ(chartField("sync_status", chart.localId), "pending_update") << status;
        EXPECT_EQ(chartField("deleted_at", chart.localId), "") << status;
        EXPECT_EQ(posts.count, 1);
    }
}

TEST_F(SeatingStoreTest, ApplyLayoutKeepsStudentsWhoseCellsRemain)
{
    QStringList rows;
    for (int r = 0; r < 8; ++r) {
        QStringList words;
        for (int c = 0; c < 8; ++c) {
            // Student ids carry their cell, so s57 belongs to row 5, column 7. The one blocked
            // cell sits inside the area that survives the resize.
            words.append(r == 2 && c == 2 ? QStringLiteral("#") : QStringLiteral("s%1%2").arg(r).arg(c));
        }
        rows.append(words.join(' '));
    }
    storedWorking(rows, {1, 6, 7});
    // The aisles come back sorted and without those that do not fit eight columns: 7 is the last
    // column, and 9 and -1 lie outside, which leaves 1 and 6.
    store().applyLayout(6, 8, {7, 1, 6, 9, -1});
    const SeatingChart chart = store().current();
    EXPECT_EQ(chart.rows, 6);
    EXPECT_EQ(chart.aisles, QList<qint64>({1, 6}));
    EXPECT_EQ(chart.title, "当前座位表");
    // Six rows of eight make 48 cells. The formerly blocked one has no student, hence 47 seated,
    // but it is open again, hence 48 open.
    EXPECT_EQ(chart.seatedCount(), 47);
    EXPECT_EQ(chart.seat(5, 7)->studentLocalId, "s57");
    EXPECT_FALSE(chart.seat(2, 2)->isBlocked);
    EXPECT_EQ(chart.openCount(), 48);

    store().applyLayout(6, 8, {}, QStringLiteral(""));
    EXPECT_EQ(store().current().title, "当前座位表");
    // A title of spaces is stored as given, whereas snapshotHistory() trims its title and refuses
    // a blank one.
    store().applyLayout(6, 8, {}, QStringLiteral("  "));
    EXPECT_EQ(store().current().title, "  ");
}

TEST_F(SeatingStoreTest, ApplyLayoutRefusesBadSizesWithoutWriting)
{
    // No chart exists yet, so zero charts and zero posts show that the size is refused before a
    // working chart is created.
    SeatingPostCounter posts;
    EXPECT_EQ(messageOf([] { store().applyLayout(0, 8, {}); }), "排数请在 2–20 之间");
    EXPECT_EQ(messageOf([] { store().applyLayout(-3, 8, {}); }), "排数请在 2–20 之间");
    EXPECT_EQ(messageOf([] { store().applyLayout(8, -1, {}); }), "列数请在 2–20 之间");
    EXPECT_EQ(count("SELECT COUNT(*) FROM seating_charts"), 0);
    EXPECT_EQ(posts.count, 0);
}

TEST_F(SeatingStoreTest, PlansAreCopiesThatRestoreIntoTheWorkingChart)
{
    SeatingChart working = storedWorking({"a b . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
                                          ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."});
    store().snapshotHistory(QStringLiteral("  开学 "));
    const QList<SeatingChart> plans = store().listHistory();
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans.first().title, "开学");
    EXPECT_EQ(rowsOf(plans.first()), rowsOf(working));
    // The plan's seats have ids of their own, so later changes to the working chart do not reach
    // the plan.
    EXPECT_NE(plans.first().seats.first().localId, working.seats.first().localId);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seating_charts WHERE is_current = 1"), 1);
    EXPECT_EQ(messageOf([] { store().snapshotHistory(" \n"); }), "请填写方案名称");

    const QStringList small = {"x # . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . y", ". . . . . ."};
    storedWorking(small, {2});
    SeatingChart noted = store().current();
    noted.note = QStringLiteral("靠窗");
    store().save(noted);
    // The list has the newest plan first. Moving the clock on makes 小班 the first entry, which the
    // next lookup relies on.
    Clock::advance(10);
    store().snapshotHistory(QStringLiteral("小班"));
    const QString smallPlan = store().listHistory().first().localId;
    // The working chart is moved away from the plan in size, aisles and note, so the restore has
    // to bring each of them back.
    store().applyLayout(8, 8, {});
    SeatingChart renoted = store().current();
    renoted.note.reset();
    store().save(renoted);
    store().restoreHistory(smallPlan);
    // A second restore shows that restoring does not use up the plan or collide with the seats
    // written the first time.
    store().restoreHistory(smallPlan);
    const SeatingChart restored = store().current();
    // Restoring copies the plan's content into the working chart, which keeps its own id and
    // title.
    EXPECT_EQ(restored.localId, working.localId);
    EXPECT_EQ(restored.title, "当前座位表");
    EXPECT_EQ(rowsOf(restored), small);
    EXPECT_EQ(restored.aisles, QList<qint64>({2}));
    EXPECT_EQ(restored.note, "靠窗");

    // The working chart is not a plan, so its id is refused just like an unknown one.
    EXPECT_EQ(messageOf([&] { store().restoreHistory(working.localId); }), "座位方案不存在");
    EXPECT_EQ(messageOf([] { store().restoreHistory("missing"); }), "座位方案不存在");
}

TEST_F(SeatingStoreTest, DeletingPlansRemovesOrMarks)
{
    store().snapshotHistory(QStringLiteral("甲"));
    store().snapshotHistory(QStringLiteral("乙"));
    const QList<SeatingChart> plans = store().listHistory();
    const QString fresh = plans.at(0).localId;
    const QString synced = plans.at(1).localId;
    // A plan that was never synced is removed together with its seats. A synced one is only marked
    // pending_delete and keeps its 64 seats, though it can no longer be listed or restored.
    setField(synced, "sync_status = 'synced'");

    store().deleteHistory(fresh);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seating_charts WHERE local_id = ?", {SQLiteValue::text(fresh)}), 0);
    EXPECT_EQ(seatRows(fresh), 0);

    store().deleteHistory(synced);
    EXPECT_EQ(chartField("sync_status", synced), "pending_delete");
    EXPECT_EQ(seatRows(synced), 64);
    EXPECT_TRUE(store().listHistory().isEmpty());
    EXPECT_EQ(messageOf([&] { store().restoreHistory(synced); }), "座位方案不存在");

    SeatingPostCounter posts;
    const QString working = store().current().localId;
    // Neither the working chart nor an unknown id is a plan. Both calls return without an error, a
    // change or a post.
    store().deleteHistory(working);
    store().deleteHistory("missing");
    EXPECT_EQ(posts.count, 0);
    EXPECT_EQ(seatRows(working), 64);
}

TEST_F(SeatingStoreTest, AFailedPlanDeletionLeavesThePlanWhole)
{
    store().snapshotHistory(QStringLiteral("甲"));
    const QString plan = store().listHistory().first().localId;
    // The trigger makes deleting the chart row fail. RAISE(ABORT) undoes only the statement it
    // stops, so seats deleted by an earlier statement would come back only if the whole deletion
    // is rolled back.
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON seating_charts BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(messageOf([&] { store().deleteHistory(plan); }).isEmpty());
    EXPECT_EQ(seatRows(plan), 64);
    EXPECT_EQ(store().listHistory().size(), 1);
}

TEST_F(SeatingStoreTest, PlansAndPairsOfAnotherClassAreOutOfReach)
{
    store().snapshotHistory(QStringLiteral("甲"));
    store().addAvoid("s1", "s2");
    const QString plan = store().listHistory().first().localId;
    const QString pairId = store().listAvoid().first().localId;
    // Marked synced so that a deletion reaching it would leave a mark, not remove the row.
    setField(plan, "sync_status = 'synced'");

    ClassStore::shared().switchTo(addClass("二班"));
    EXPECT_EQ(messageOf([&] { store().restoreHistory(plan); }), "座位方案不存在");
    // Deleting by an id from another class is silently ignored, while restoring by it raises an
    // error. Switching back below shows that both the plan and the pair survived.
    store().deleteHistory(plan);
    store().deleteAvoid(pairId);
    EXPECT_TRUE(store().listHistory().isEmpty());
    EXPECT_TRUE(store().listAvoid().isEmpty());

    ClassStore::shared().switchTo(classId);
    EXPECT_EQ(store().listHistory().size(), 1);
    EXPECT_EQ(store().listAvoid().size(), 1);
}

TEST_F(SeatingStoreTest, AvoidPairs)
{
    SeatingPostCounter posts;
    // A pair is stored in sorted order, so b, a is kept as a, b. That is why the same two students
    // count as a duplicate whichever comes first.
    store().addAvoid("b", "a");
    EXPECT_EQ(messageOf([] { store().addAvoid("a", "b"); }), "这两位同学已经在避免相邻名单中");
    EXPECT_EQ(messageOf([] { store().addAvoid("b", "a"); }), "这两位同学已经在避免相邻名单中");
    EXPECT_EQ(messageOf([] { store().addAvoid("c", "c"); }), "请选择两名不同的学生");
    // Pairs are listed newest first, so the clock step puts c, d at index 0.
    Clock::advance(10);
    store().addAvoid("c", "d");
    const QList<SeatingAvoidPair> pairs = store().listAvoid();
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.at(0).studentA, "c");
    EXPECT_EQ(pairs.at(1).studentA, "a");
    EXPECT_EQ(pairs.at(1).studentB, "b");

    store().deleteAvoid(pairs.at(0).localId);
    store().deleteAvoid("missing");
    EXPECT_EQ(store().listAvoid().size(), 1);
    // Four posts match the two accepted pairs and the two deletions. The deletion of an unknown id
    // is among them, unlike deleteHistory(), which stays silent for one.
    EXPECT_EQ(posts.count, 4);
}
