/*
 * Checks that the totals kept in point_totals agree with the live rows of point_entries, whether
 * those change through the store, by plain SQL, by an upsert or around a migration. Two queries
 * build the same lines of text, one from the kept table and one from the ledger, so that whole
 * lists can be compared. Tests change rows and then call the shared check, which also reads the
 * totals back through PointStore. Sums beyond 64 bits are compared with fixed values instead,
 * because SUM in SQLite fails when integers overflow.
 */
#include "PointTestSupport.h"
#include "storage/DatabaseSchema.h"
#include "storage/SQLiteError.h"

#include <limits>

namespace {

constexpr qint64 kMaxTotal = std::numeric_limits<qint64>::max();

// "class|student|total|outsized|count" of every kept total, sorted.
QStringList keptTotalLines()
{
    // Sorting by the joined text, here and in the ledger query, puts both lists in the same order
    // whatever ids the classes and students get.
    return SQLiteDatabase::shared().query(
        "SELECT owner_user_id || '|' || student_local_id || '|' || total || '|' || outsized || '|' || entry_count "
        "FROM point_totals ORDER BY 1",
        {}, [](const SQLiteRow& row) { return row.text(0); });
}

// The same lines summed from the ledger itself.
QStringList summedLedgerLines()
{
    // The constant 0 fills the outsized place, so a kept total still marked outsized fails the
    // comparison even when its sum is right. The cast cuts a fraction toward zero, so 2.75 counts
    // as 2. A student without live entries gives no line here, so the kept row has to disappear as
    // well and may not stay at zero.
    return SQLiteDatabase::shared().query(
        "SELECT owner_user_id || '|' || student_local_id || '|' || SUM(CAST(delta AS INTEGER)) || '|0|' || COUNT(*) "
        "FROM point_entries WHERE deleted_at IS NULL GROUP BY owner_user_id, student_local_id ORDER BY 1",
        {}, [](const SQLiteRow& row) { return row.text(0); });
}

// The delta is pasted in as an SQL literal so that the caller picks how it is written: 7, '4' with
// its quotes, or 2.75. The other values are bound. The default day is the fixture's today.
void insertEntry(const QString& id, const QString& owner, const QString& student, const QString& delta,
                 const QString& day = QStringLiteral("2025-03-05"))
{
    SQLiteDatabase::shared().execute(
        QStringLiteral("INSERT INTO point_entries(local_id, owner_user_id, student_local_id, title, delta, occur_date, "
                       "created_at, updated_at, sync_status) VALUES(?, ?, ?, 't', %1, ?, 0, 0, 'synced')")
            .arg(delta),
        {SQLiteValue::text(id), SQLiteValue::text(owner), SQLiteValue::text(student), SQLiteValue::text(day)});
}

} // namespace

class PointTotalsTest : public PointFixture {
protected:
    // The kept totals match the ledger, and every read of the store gives them.
    void expectTotalsMatchTheLedger(const char* after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(keptTotalLines(), summedLedgerLines());
        // The store reads only the current class, so this sum is limited to classId, while the two
        // line lists above cover all classes.
        QHash<QString, qint64> summed;
        db().queryRows("SELECT student_local_id, SUM(CAST(delta AS INTEGER)) FROM point_entries "
                       "WHERE owner_user_id = ? AND deleted_at IS NULL GROUP BY student_local_id",
                       {SQLiteValue::text(classId)},
                       [&](const SQLiteRow& row) { summed.insert(row.text(0), row.int64(1)); });
        // Comparing whole maps also catches an extra key, such as a student whose entries are all
        // deleted but who is still listed with 0.
        EXPECT_EQ(points().pointsMap(), summed);
        for (const PointStudentSummary& row : points().summaries(false)) {
            // A roster student without live entries has no key in the map, and value() then gives
            // the expected 0.
            EXPECT_EQ(row.points, summed.value(row.student.localId)) << row.student.name.toStdString();
            EXPECT_EQ(points().points(row.student.localId), row.points) << row.student.name.toStdString();
        }
    }
};

TEST_F(PointTotalsTest, KeptTotalsFollowEveryWayTheLedgerChanges)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const QString otherClass = addClass("二班");

    points().apply(a, "课堂发言", 2);
    const PointEntry unsynced = points().apply(a, "作业优秀", 5);
    points().apply(b, "助人为乐", 3);
    points().apply(b, "纪律提醒", -2);
    expectTotalsMatchTheLedger("scoring");

    points().deleteEntry(unsynced.localId);
    const PointEntry synced = points().apply(b, "值日认真", 1);
    setSyncStatus("point_entries", synced.localId, "synced");
    // Deleting a synced entry must leave its row in the table, marked as deleted, or the update
    // further down that sets deleted_at back to NULL would find nothing to revive.
    points().deleteEntry(synced.localId);
    expectTotalsMatchTheLedger("deleting a new and a synced entry");

    insertEntry("x1", classId, a, "7");
    insertEntry("x2", classId, b, "'4'");
    insertEntry("x3", classId, a, "2.75");
    insertEntry("x4", otherClass, a, "9");
    // These updates change one column at a time: the delta, the student, the class, the deletion
    // mark, and last a title that must not move any total. Afterwards 甲 has 2 + 11 + 4 = 17 and 乙
    // has 3 - 2 + 1 = 2. In the other class 甲 has 2 + 9 = 11, the 2 being x3 with its fraction
    // cut.
    db().execute("UPDATE point_entries SET delta = 11 WHERE local_id = 'x1'");
    db().execute("UPDATE point_entries SET student_local_id = ? WHERE local_id = 'x2'", {SQLiteValue::text(a)});
    db().execute("UPDATE point_entries SET owner_user_id = ? WHERE local_id = 'x3'", {SQLiteValue::text(otherClass)});
    db().execute("UPDATE point_entries SET deleted_at = NULL WHERE local_id = ?", {SQLiteValue::text(synced.localId)});
    db().execute("UPDATE point_entries SET title = '改名' WHERE local_id = 'x4'");
    expectTotalsMatchTheLedger("writes straight into the table");

    // A restore's upsert: the package row wins over the stored one.
    db().execute("INSERT INTO point_entries(local_id, owner_user_id, student_local_id, title, delta, occur_date, "
                 "created_at, updated_at, deleted_at, sync_status) VALUES('x1', ?, ?, 't', -6, '2025-03-04', 0, 0, "
                 "NULL, 'synced') ON CONFLICT(local_id) DO UPDATE SET student_local_id = excluded.student_local_id, "
                 "delta = excluded.delta, deleted_at = excluded.deleted_at",
                 {SQLiteValue::text(classId), SQLiteValue::text(b)});
    // The upsert took x1 from 甲 and gave it to 乙 with -6, so 乙 stands at 2 - 6 = -4. Without x2, 甲
    // is back at 2.
    db().execute("DELETE FROM point_entries WHERE local_id = 'x2'");
    expectTotalsMatchTheLedger("upsert and delete");

    points().resetSemester();
    expectTotalsMatchTheLedger("semester reset");
    // The reset has to remove the class's kept rows, not set them to zero.
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_totals WHERE owner_user_id = ?", {SQLiteValue::text(classId)}), 0);

    ClassStore::shared().deleteClass(otherClass);
    // The list covers all classes, so it is empty only if deleting the other class also removed
    // the total built from x3 and x4.
    EXPECT_EQ(keptTotalLines(), QStringList());
}

TEST_F(PointTotalsTest, TodaysChangeComesFromTodaysEntriesOnly)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    points().apply(a, "课堂发言", 2);
    points().apply(a, "纪律提醒", -1);
    // Yesterday's 10 belongs in the total but not in today's change, so 甲 gets 2 - 1 + 10 = 11 and
    // 1. The deleted entry leaves 乙 at zero in both, and the entry of a student outside the roster
    // adds no line.
    insertEntry("old", classId, a, "10", "2025-03-04");
    insertEntry("gone", classId, b, "4");
    db().execute("UPDATE point_entries SET deleted_at = 1 WHERE local_id = 'gone'");
    insertEntry("stranger", classId, "not-in-roster", "5");

    QStringList lines;
    for (const PointStudentSummary& row : points().summaries(false)) {
        lines << QStringLiteral("%1 %2 %3").arg(row.student.name).arg(row.points).arg(row.todayDelta);
    }
    EXPECT_EQ(lines, QStringList({"甲 11 1", "乙 0 0"}));
}

TEST_F(PointTotalsTest, AFileWithoutTheTriggersHasItsTotalsSummedAfresh)
{
    const QString a = addStudent("甲", "1");
    points().apply(a, "课堂发言", 2);
    // As a file from before the totals: no table, then a table left without one of its triggers.
    for (const QString& trigger : DatabaseSchema::triggersKeeping("point_totals")) {
        // A trigger left on point_entries would make the inserts below fail once the table it
        // writes to is gone.
        db().execute("DROP TRIGGER " + trigger);
    }
    db().execute("DROP TABLE point_totals");
    insertEntry("x1", classId, a, "5");
    insertEntry("x2", classId, "s2", "-3");
    insertEntry("x3", classId, a, "100");
    db().execute("UPDATE point_entries SET deleted_at = 1 WHERE local_id = 'x3'");

    store().migrate();
    expectTotalsMatchTheLedger("first migration");
    // One line is 甲 with 2 + 5 = 7, the other s2 with -3, which is kept although s2 is not in the
    // roster. The deleted 100 counts nowhere.
    EXPECT_EQ(keptTotalLines().size(), 2);

    db().execute("DROP TRIGGER trg_point_totals_update");
    // With no update trigger the kept total stays at 7 while the ledger now holds 2 + 50 = 52, so
    // only a fresh sum in the migration can bring them together.
    db().execute("UPDATE point_entries SET delta = 50 WHERE local_id = 'x1'");
    store().migrate();
    expectTotalsMatchTheLedger("migration after a lost trigger");

    // The wrong totals act as a marker. They survive only if the migration does not sum again,
    // which also shows that the previous migration put the lost trigger back.
    db().execute("UPDATE point_totals SET total = 999");
    store().migrate();
    EXPECT_EQ(count("SELECT COUNT(*) FROM point_totals WHERE total = 999"), 2) << "a complete file is left alone";
}

TEST_F(PointTotalsTest, EntriesBeyondTheBoundAreSummedWholeAndHeldAtTheLimitOnlyAtTheEnd)
{
    const QString a = addStudent("甲", "1");
    const QString b = addStudent("乙", "2");
    const QString up = addStudent("丙", "3");
    const QString down = addStudent("丁", "4");
    // Restored rows may hold anything. A sum held at the limit entry by entry
    // would stop at the second entry here and end ten below it; the whole sum
    // fits, and the same entries read in any order give it.
    insertEntry("big", classId, a, QString::number(kMaxTotal));
    insertEntry("more", classId, a, "5");
    insertEntry("less", classId, a, "-10");
    points().apply(b, "课堂发言", 2);
    // Sums that lie beyond 64 bits stop at the limit they passed.
    insertEntry("u1", classId, up, QString::number(kMaxTotal), "2025-03-04");
    // For 丙 the sum is twice the maximum less 3, still above 64 bits, so it ends at the maximum.
    // For 丁 it is one below the minimum and ends at the minimum.
    insertEntry("u2", classId, up, QString::number(kMaxTotal));
    insertEntry("u3", classId, up, "-3", "2025-03-03");
    insertEntry("d1", classId, down, QString::number(std::numeric_limits<qint64>::min()));
    insertEntry("d2", classId, down, "-1");
    // A single entry beyond the bound marks the total as outsized, even though the sum for 甲 fits
    // in 64 bits.
    EXPECT_EQ(text("SELECT outsized FROM point_totals WHERE student_local_id = ?", {SQLiteValue::text(a)}), "1");

    // The maximum + 5 - 10, added up without a stop on the way.
    const qint64 whole = kMaxTotal - 5;
    const qint64 lowest = std::numeric_limits<qint64>::min();
    EXPECT_EQ(points().pointsMap(),
              (QHash<QString, qint64>{{a, whole}, {b, 2}, {up, kMaxTotal}, {down, lowest}}));
    EXPECT_EQ(points().points(a), whole);
    EXPECT_EQ(points().points(b), 2);
    EXPECT_EQ(points().points(up), kMaxTotal);
    EXPECT_EQ(points().points(down), lowest);
    // With true the rows come highest total first: 丙, 甲, 乙, 丁.
    const QList<PointStudentSummary> rows = points().summaries(true);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].points, kMaxTotal);
    EXPECT_EQ(rows[0].todayDelta, kMaxTotal) << "only today's entry of 丙";
    EXPECT_EQ(rows[1].points, whole);
    // All three entries of 甲 are dated today, so the day's change needs the same whole sum as the
    // total.
    EXPECT_EQ(rows[1].todayDelta, whole);
    EXPECT_EQ(rows[2].todayDelta, 2);
    EXPECT_EQ(rows[3].points, lowest);

    // Once the entries beyond the bound go, the kept total serves again.
    db().execute("DELETE FROM point_entries WHERE student_local_id IN (?, ?)",
                 {SQLiteValue::text(up), SQLiteValue::text(down)});
    db().execute("UPDATE point_entries SET deleted_at = 1 WHERE local_id = 'big'");
    insertEntry("again", classId, a, "-1000000");
    // The ledger queries use a plain SUM, which would overflow on the entries of 丙, so this check
    // has to wait until they are deleted. 甲 now has 5 - 10 - 1000000 = -1000005, and its outsized
    // mark must be back at 0.
    expectTotalsMatchTheLedger("after the outsized entry went");
}
