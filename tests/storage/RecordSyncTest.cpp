/*
 * Checks the bookkeeping that goes with stored records: status, version, timestamps and server id.
 * The rule tests compute the next fields from a given stored row without touching a database. The
 * RecordSyncTest cases run the full path on real tables: read the stored row, derive the next
 * fields, then upsert, or delete or mark the row and its children. Rows are compared as one short
 * string built by describe.
 */
#include "KivoraTest.h"
#include "storage/RecordSync.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentStore.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

// The order matters: binds are matched by position, with six values of the record first and the
// five bookkeeping columns from created_at onwards as the tail.
const QStringList studentColumns{"local_id",   "server_id",  "owner_user_id", "name",        "gender",
                                 "student_no", "created_at", "updated_at",    "deleted_at",  "sync_status",
                                 "sync_version"};

// Writes a student the way every store writes a record: stored row, next
// bookkeeping, one upsert.
void writeStudent(const QString& id, const QString& name, qint64 now)
{
    // The stored row has to be read before the write, since the next version and the kept creation
    // time are derived from it.
    const auto fields = RecordSync::nextSyncFields(RecordSync::storedRow("students", "local_id", id), now);
    // The id is bound a second time as the student number, so students with different ids also get
    // different numbers.
    SQLiteBinds binds{SQLiteValue::text(id), RecordSync::serverIdBind(fields), SQLiteValue::text("c1"),
                      SQLiteValue::text(name), SQLiteValue::text("男"), SQLiteValue::text(id)};
    for (const SQLiteValue& value : RecordSync::recordTailBinds(fields)) {
        binds.push_back(value);
    }
    db().execute(RecordSync::upsertSql("students", studentColumns, {}), binds);
}

// Puts a row in place without the sync rules, so a test can start from any status and version.
// Both timestamps are 5, which makes a kept creation time easy to tell from a new one.
void insertStudentRow(const QString& id, const QString& status, const std::optional<QString>& serverId,
                      qint64 version, std::optional<qint64> deletedAt = {})
{
    db().execute("INSERT INTO students (local_id, server_id, owner_user_id, name, gender, student_no, created_at, "
                 "updated_at, deleted_at, sync_status, sync_version) VALUES (?, ?, 'c1', '学生', '女', ?, 5, 5, ?, ?, ?)",
                 {SQLiteValue::text(id), SQLiteValue::opt(serverId), SQLiteValue::text(id),
                  deletedAt ? SQLiteValue::integer(*deletedAt) : SQLiteValue::null(), SQLiteValue::text(status),
                  SQLiteValue::integer(version)});
}

// Gives deletion time, status, version and update time, such as "700|pending_delete|4|700", with
// "live" for a row that is not deleted and "gone" when there is no row. The table name is joined
// into the SQL because a parameter can stand for a value but not for a name.
QString describe(const QString& table, const QString& id)
{
    const auto rows = db().query("SELECT IFNULL(deleted_at, 'live') || '|' || sync_status || '|' || sync_version || '|' "
                                 "|| updated_at FROM " + table + " WHERE local_id = ?",
                                 {SQLiteValue::text(id)}, [](const SQLiteRow& r) { return r.text(0); });
    return rows.isEmpty() ? QStringLiteral("gone") : rows.first();
}

} // namespace

class RecordSyncTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        // The migration has to run before a test writes to the student, guardian or settings
        // tables.
        StudentStore::shared().migrate();
    }
};

TEST(RecordSyncRules, WriteTransitions)
{
    using RecordSync::StoredSyncRow;
    struct Case {
        const char* what;
        std::optional<StoredSyncRow> stored;
        SyncStatus status;
        qint64 version;
        qint64 createdAt;
        std::optional<QString> serverId;
    };
    const qint64 now = 9000;
    // A stored row holds creation time, server id, status, version and deletion time, in that
    // order. A write adds one to the version and keeps the creation time, so synced at 7 becomes
    // pending_update at 8. A marked row comes back as pending_update because it still has to be
    // sent as a change.
    const std::vector<Case> cases{
        {"new", std::nullopt, SyncStatus::PendingCreate, 1, now, QString("record-server")},
        {"pending create", StoredSyncRow{10, std::nullopt, SyncStatus::PendingCreate, 3, std::nullopt},
         SyncStatus::PendingCreate, 4, 10, std::nullopt},
        {"pending update", StoredSyncRow{10, QString("s"), SyncStatus::PendingUpdate, 2, std::nullopt},
         SyncStatus::PendingUpdate, 3, 10, QString("s")},
        {"synced", StoredSyncRow{10, QString("s"), SyncStatus::Synced, 7, std::nullopt}, SyncStatus::PendingUpdate, 8,
         10, QString("s")},
        {"revived", StoredSyncRow{10, QString("s"), SyncStatus::PendingDelete, 4, 500}, SyncStatus::PendingUpdate, 5,
         10, QString("s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server id passed in counts for a new record alone; the pending create case has a
        // stored row without one and stays without one.
        const auto fields = RecordSync::nextSyncFields(c.stored, now, QString("record-server"));
        EXPECT_EQ(fields.syncStatus, c.status);
        EXPECT_EQ(fields.syncVersion, c.version);
        EXPECT_EQ(fields.createdAt, c.createdAt);
        EXPECT_EQ(fields.updatedAt, now);
        EXPECT_EQ(fields.serverId, c.serverId);
        // Any write makes the record live again, including the case that was deleted at 500.
        EXPECT_FALSE(fields.deletedAt.has_value());
    }
}

TEST(RecordSyncRules, SavesThatChangeOnlyASyncedState)
{
    using RecordSync::StoredSyncRow;
    const qint64 now = 9000;
    // In this variant just a synced row changes its status. A row waiting for deletion stays
    // pending_delete and goes from version 4 to 5, unless it is told to start anew: then it begins
    // again at version 1 with the current time. On a live row that flag has no effect, so version
    // 2 simply becomes 3.
    const struct {
        const char* what;
        std::optional<StoredSyncRow> stored;
        bool startsAnew;
        SyncStatus status;
        qint64 version;
        qint64 createdAt;
    } cases[] = {
        {"new", std::nullopt, false, SyncStatus::PendingCreate, 1, now},
        {"synced", StoredSyncRow{10, {}, SyncStatus::Synced, 7, std::nullopt}, false, SyncStatus::PendingUpdate, 8, 10},
        {"pending delete stays", StoredSyncRow{10, {}, SyncStatus::PendingDelete, 4, 500}, false,
         SyncStatus::PendingDelete, 5, 10},
        {"deleted starts anew", StoredSyncRow{10, {}, SyncStatus::PendingDelete, 4, 500}, true,
         SyncStatus::PendingCreate, 1, now},
        {"live row with start-anew", StoredSyncRow{10, {}, SyncStatus::PendingCreate, 2, std::nullopt}, true,
         SyncStatus::PendingCreate, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fields = RecordSync::nextSyncFieldsChangingOnlySynced(c.stored, now, c.startsAnew);
        EXPECT_EQ(fields.syncStatus, c.status);
        EXPECT_EQ(fields.syncVersion, c.version);
        EXPECT_EQ(fields.createdAt, c.createdAt);
        // Holds even where the status stays pending_delete: the deletion time is cleared all the
        // same.
        EXPECT_FALSE(fields.deletedAt.has_value());
    }
    // Bulk writes begin at version 0, one below a normally created record.
    const auto bulk = RecordSync::bulkSyncFields(now);
    EXPECT_EQ(bulk.syncVersion, 0);
    EXPECT_EQ(bulk.syncStatus, SyncStatus::PendingCreate);
    // An unknown or absent status reads as synced here, while syncStatusOrPendingCreate reads the
    // same input as pending_create. Swapping the two would change which odd rows count as waiting
    // to be sent.
    EXPECT_EQ(syncStatusOrSynced(QString("odd")), SyncStatus::Synced);
    EXPECT_EQ(syncStatusOrSynced(std::nullopt), SyncStatus::Synced);
    EXPECT_EQ(syncStatusOrSynced(QString("pending_create")), SyncStatus::PendingCreate);
}

TEST(RecordSyncRules, StatusCodesAndReadRule)
{
    for (SyncStatus status : {SyncStatus::PendingCreate, SyncStatus::PendingUpdate, SyncStatus::PendingDelete,
                              SyncStatus::Synced}) {
        EXPECT_EQ(syncStatusFromCode(syncStatusCode(status)), status);
    }
    EXPECT_EQ(syncStatusCode(SyncStatus::PendingDelete), "pending_delete");
    // Codes are matched with their case, so an upper-case spelling is unknown.
    EXPECT_FALSE(syncStatusFromCode("SYNCED").has_value());
    EXPECT_EQ(syncStatusOrPendingCreate(QString("synced")), SyncStatus::Synced);
    for (const std::optional<QString>& odd : {std::optional<QString>(), std::optional<QString>(""),
                                              std::optional<QString>("PENDING_UPDATE")}) {
        EXPECT_EQ(syncStatusOrPendingCreate(odd), SyncStatus::PendingCreate);
    }
}

TEST(RecordSyncRules, NewIdsAreLowerCaseUuids)
{
    const QString id = RecordSync::newLocalId();
    // The pattern is anchored at both ends, so braces around the id or upper-case digits would
    // fail.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch())
        << id.toStdString();
    EXPECT_NE(id, RecordSync::newLocalId());
}

TEST_F(RecordSyncTest, SavingTwiceKeepsOneRowAndTheFirstCreationTime)
{
    writeStudent("a", "张三", 100);
    // The second write finds the row of the first: the version goes to 2 and the update time to
    // 200, while the creation time stays 100.
    writeStudent("a", "张三丰", 200);

    EXPECT_EQ(describe("students", "a"), "live|pending_create|2|200");
    // Without a WHERE clause, the single result also proves that no second row was made.
    EXPECT_EQ(db().query("SELECT created_at || name FROM students", {}, [](const SQLiteRow& r) { return r.text(0); }),
              QStringList{"100张三丰"});

    // A marked row comes back as pending_update with its creation time and server id.
    insertStudentRow("b", "pending_delete", QString("srv-b"), 4, 50);
    writeStudent("b", "李四", 300);
    // Version 5 follows the 4 of the marked row, and "live" shows that its deletion time of 50 is
    // gone.
    EXPECT_EQ(describe("students", "b"), "live|pending_update|5|300");
    const auto stored = RecordSync::storedRow("students", "local_id", "b");
    ASSERT_TRUE(stored.has_value());
    // The 5 comes from the inserted row; a fresh record would carry 300.
    EXPECT_EQ(stored->createdAt, 5);
    EXPECT_EQ(stored->serverId, QString("srv-b"));
}

TEST_F(RecordSyncTest, DeleteRemovesOnlyNeverSyncedRowsWithoutServerId)
{
    struct Case {
        const char* id;
        const char* status;
        std::optional<QString> serverId;
        std::optional<qint64> deletedAt;
        const char* after;
    };
    // A row disappears if it is pending_create and has no server id, as nothing elsewhere can
    // refer to it. The others are marked at 700 and go from version 3 to 4. A row marked before is
    // marked again, so its deletion time moves from 50 to 700.
    const std::vector<Case> cases{
        {"new", "pending_create", std::nullopt, std::nullopt, "gone"},
        {"new-with-server", "pending_create", QString("s1"), std::nullopt, "700|pending_delete|4|700"},
        {"changed", "pending_update", std::nullopt, std::nullopt, "700|pending_delete|4|700"},
        {"synced", "synced", QString("s2"), std::nullopt, "700|pending_delete|4|700"},
        {"marked", "pending_delete", std::nullopt, 50, "700|pending_delete|4|700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        insertStudentRow(c.id, c.status, c.serverId, 3, c.deletedAt);
        const auto stored = RecordSync::storedRow("students", "local_id", c.id);
        ASSERT_TRUE(stored.has_value());
        // The caller reads the stored row beforehand and supplies the transaction; the call
        // decides from the row it is given.
        db().transaction([&] { RecordSync::deleteOrMarkLocked("students", c.id, *stored, 700); });
        EXPECT_EQ(describe("students", c.id), c.after);
    }
}

TEST_F(RecordSyncTest, ChildrenFollowTheirParent)
{
    // The guardians below refer to this student, so it has to exist first.
    insertStudentRow("p", "synced", std::nullopt, 1);
    for (const char* id : {"g1", "g2"}) {
        db().execute("INSERT INTO student_guardians (local_id, student_local_id, name, phone, relation, created_at, "
                     "updated_at, sync_status, sync_version) VALUES (?, 'p', '家长', '1', '父亲', 1, 1, 'synced', 1)",
                     {SQLiteValue::text(id)});
    }
    // The second guardian starts out deleted, to show whether a later pass touches it again.
    db().execute("UPDATE student_guardians SET deleted_at = 40, sync_status = 'pending_delete', sync_version = 2 "
                 "WHERE local_id = 'g2'");

    // With false, live children are marked and raised from version 1 to 2. Those already marked
    // keep their first deletion time of 40 and their version, unlike in deleteOrMarkLocked, which
    // marks again.
    db().transaction([] { RecordSync::removeOrMarkChildrenLocked("student_guardians", "student_local_id", "p", false, 800); });
    EXPECT_EQ(describe("student_guardians", "g1"), "800|pending_delete|2|800");
    EXPECT_EQ(describe("student_guardians", "g2"), "40|pending_delete|2|1");

    // With true, the rows are removed outright, whether or not they were marked or synced.
    db().transaction([] { RecordSync::removeOrMarkChildrenLocked("student_guardians", "student_local_id", "p", true, 900); });
    EXPECT_EQ(describe("student_guardians", "g1"), "gone");
    EXPECT_EQ(describe("student_guardians", "g2"), "gone");
}

TEST_F(RecordSyncTest, SettingsTablesUpsertOnTheirOwnerKey)
{
    const QStringList columns{"owner_user_id", "weekday_count", "updated_at"};
    // The last argument replaces the conflict key, since these settings are found by their owner
    // and not by a local_id.
    const QString sql = RecordSync::upsertSql("timetable_settings", columns, {}, {"owner_user_id"});
    db().execute(sql, {SQLiteValue::text("c1"), SQLiteValue::integer(5), SQLiteValue::integer(1)});
    // Running the same statement for the same owner updates the one row, so 5 becomes 7.
    db().execute(sql, {SQLiteValue::text("c1"), SQLiteValue::integer(7), SQLiteValue::integer(2)});
    EXPECT_EQ(db().query("SELECT weekday_count || '|' || updated_at FROM timetable_settings", {},
                         [](const SQLiteRow& r) { return r.text(0); }),
              QStringList{"7|2"});

    // Table and column names end up in the SQL text, so anything other than a plain name is
    // refused with invalid_argument before a statement is run.
    EXPECT_THROW(RecordSync::upsertSql("students; DROP TABLE x", columns, {}), std::invalid_argument);
    EXPECT_THROW(RecordSync::storedRow("students", "local_id = local_id OR 1", "x"), std::invalid_argument);
}
