/*
 * Checks the database layer beneath the stores: opening and reopening the file, running
 * statements, binding and reading values, transactions, and access from several threads. Calls
 * open the connection when needed and may be nested. An inner transaction can be undone alone, but
 * its rows and notifications take effect only when the outermost one commits. Foreign keys and the
 * busy timeout belong to a connection, so several tests check them again after a reopen or a
 * failure.
 */
#include "KivoraTest.h"
#include "platform/NotificationCenter.h"
#include "storage/StoreDatabase.h"
#include "storage/SQLitePreparedStatement.h"
#include "storage/StoreNotifications.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

qint64 countRows(const QString& table)
{
    return db().query("SELECT COUNT(*) FROM " + table, {}, mapFirstColumnInt).value(0);
}

// Runs the work and returns the case of the SQLiteError it throws. Other exceptions pass through
// to the test.
SQLiteError::Case caseOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const SQLiteError& error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "no SQLiteError";
    // The failure is already recorded; this value just satisfies the return type, so a comparison
    // with OpenFailed could not be trusted on its own.
    return SQLiteError::Case::OpenFailed;
}

} // namespace

class SQLiteDatabaseTest : public KivoraTest {
protected:
    void SetUp() override
    {
        KivoraTest::SetUp();
        db().execute("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
        db().execute("CREATE TABLE parent (id TEXT PRIMARY KEY)");
        // The reference to parent gives the foreign key tests a constraint to break.
        db().execute("CREATE TABLE child (id TEXT PRIMARY KEY, parent_id TEXT NOT NULL REFERENCES parent(id))");
    }
};

TEST_F(SQLiteDatabaseTest, OpensTheDocumentsFileInWalModeWithPragmas)
{
    EXPECT_TRUE(QFile::exists(documentsPath() + "/kivora_ostrel.sqlite"));
    // WAL mode is stored in the database file, whereas the two settings below have to be made on
    // each new connection.
    EXPECT_EQ(db().query("PRAGMA journal_mode", {}, [](const SQLiteRow& r) { return r.text(0); }).value(0), "wal");
    EXPECT_EQ(db().query("PRAGMA foreign_keys", {}, mapFirstColumnInt).value(0), 1);
    EXPECT_EQ(db().query("PRAGMA busy_timeout", {}, mapFirstColumnInt).value(0), 4000);
}

TEST_F(SQLiteDatabaseTest, StatementRules)
{
    // A statement that yields rows cannot be executed.
    EXPECT_EQ(caseOf([] { db().execute("SELECT 1"); }), SQLiteError::Case::StepFailed);
    // Only the first of two statements runs.
    db().execute("INSERT INTO t (v) VALUES ('a'); INSERT INTO t (v) VALUES ('b')");
    // Just 'a' was written; the rest of the text after the first statement is ignored without an
    // error.
    EXPECT_EQ(countRows("t"), 1);
    // One bind too many fails to prepare; too few leaves NULL.
    EXPECT_EQ(caseOf([] { db().execute("INSERT INTO t (v) VALUES (?)", {SQLiteValue::text("x"), SQLiteValue::text("y")}); }),
              SQLiteError::Case::PrepareFailed);
    // The second parameter is left unbound, which SQLite treats as NULL.
    db().execute("INSERT INTO t (id, v) VALUES (?, ?)", {SQLiteValue::integer(10)});
    EXPECT_TRUE(db().query("SELECT v IS NULL FROM t WHERE id = 10", {}, mapFirstColumnInt).value(0));
    // Unknown tables fail to prepare; empty text is no statement at all.
    EXPECT_EQ(caseOf([] { db().query("SELECT * FROM missing", {}, mapFirstColumnInt); }),
              SQLiteError::Case::PrepareFailed);
    // SQLite prepares blank text successfully but yields no statement, so the wrapper has to raise
    // this error itself.
    try {
        db().execute("   ");
        ADD_FAILURE();
    } catch (const SQLiteError& error) {
        EXPECT_EQ(error.message(), "预处理失败");
    }
    // No matching row is an empty list, not an error.
    EXPECT_TRUE(db().query("SELECT id FROM t WHERE id < 0", {}, mapFirstColumnInt).isEmpty());
}

TEST_F(SQLiteDatabaseTest, TextBindingRules)
{
    // Empties the table first, so each call reads back exactly the value it bound. No value in the
    // result means the column held NULL.
    auto stored = [](const SQLiteValue& value) {
        db().execute("DELETE FROM t");
        db().execute("INSERT INTO t (id, v) VALUES (1, ?)", {value});
        return db().query("SELECT v FROM t", {}, [](const SQLiteRow& r) { return r.optionalText(0); }).value(0);
    };
    // Four rules are told apart here: text turns an empty string into NULL but keeps blanks,
    // exactText keeps the empty string, and opt trims first and then stores NULL if nothing is
    // left.
    EXPECT_EQ(stored(SQLiteValue::text("")), std::nullopt);
    EXPECT_EQ(stored(SQLiteValue::exactText("")), QString(""));
    EXPECT_EQ(stored(SQLiteValue::text("  ")), QString("  "));
    EXPECT_EQ(stored(SQLiteValue::opt(QString("  a b \n"))), QString("a b"));
    EXPECT_EQ(stored(SQLiteValue::opt(QString(" \n "))), std::nullopt);
    EXPECT_EQ(stored(SQLiteValue::opt(std::optional<QString>())), std::nullopt);
    // Text with an embedded U+0000 is stored and read whole.
    const QString withNul = QString("ab") + QChar(u'\0') + QString("cd");
    EXPECT_EQ(stored(SQLiteValue::text(withNul)), withNul);
}

TEST_F(SQLiteDatabaseTest, JsonDictionaryFollowsStorageClasses)
{
    // Covers integer, real, text, blob and NULL in one row. An empty blob becomes JSON null, and
    // the two bytes 01 02 become the base64 text "AQI=". The last column has no alias, so its key
    // is its own text, "1".
    const auto rows = db().query("SELECT 7 AS i, 2.5 AS r, 'x' AS s, x'' AS eb, x'0102' AS b, NULL AS n, 1", {},
                                 [](const SQLiteRow& r) { return r.jsonDictionary(); });
    const QJsonObject row = rows.value(0);
    EXPECT_EQ(row.value("i").toInteger(), 7);
    EXPECT_DOUBLE_EQ(row.value("r").toDouble(), 2.5);
    EXPECT_EQ(row.value("s").toString(), "x");
    EXPECT_TRUE(row.value("eb").isNull());
    EXPECT_EQ(row.value("b").toString(), "AQI=");
    EXPECT_TRUE(row.value("n").isNull());
    EXPECT_EQ(row.value("1").toInteger(), 1);
}

TEST_F(SQLiteDatabaseTest, FailingTransactionLeavesNothingAndReportsItsOwnError)
{
    // A type of its own shows that the body's exception arrives unchanged and is not wrapped in an
    // SQLiteError.
    struct BodyError : std::exception {};
    EXPECT_THROW(db().transaction([] {
        db().execute("INSERT INTO t (v) VALUES ('a')");
        // Reads inside the body see its uncommitted rows.
        EXPECT_EQ(countRows("t"), 1);
        throw BodyError();
    }),
                 BodyError);
    EXPECT_EQ(countRows("t"), 0);
}

TEST_F(SQLiteDatabaseTest, APreparedStatementRunsAgainAfterAFailedRun)
{
    db().transaction([] {
        db().executeLocked("CREATE TABLE u (k TEXT PRIMARY KEY)");
        // The same statement object is used for three runs, so a failed run must leave it ready
        // for new binds.
        SQLitePreparedStatement insert(db(), "INSERT INTO u (k) VALUES (?)");
        insert.execute({SQLiteValue::text("a")});
        // The error is caught inside the body: a broken constraint undoes that one insert, and the
        // transaction goes on.
        try {
            insert.execute({SQLiteValue::text("a")});
            ADD_FAILURE() << "a second 'a' was written";
        } catch (const SQLiteError& error) {
            EXPECT_TRUE(error.message().contains("UNIQUE constraint failed")) << error.message().toStdString();
        }
        insert.execute({SQLiteValue::text("b")});
    });
    // The rows are 'a' and 'b'; the refused duplicate left nothing.
    EXPECT_EQ(countRows("u"), 2);
}

TEST_F(SQLiteDatabaseTest, NestedTransactionsAreSavepointsOfTheOutermost)
{
    struct InnerError : std::exception {};
    db().transaction([] {
        db().execute("INSERT INTO t (v) VALUES ('outer')");
        db().transaction([] { db().execute("INSERT INTO t (v) VALUES ('kept')"); });
        // A caller may catch a refused inner step and go on: only that step is undone.
        try {
            db().transaction([] {
                db().execute("INSERT INTO t (v) VALUES ('undone')");
                throw InnerError();
            });
        } catch (const InnerError&) {
        }
        // The two rows are 'outer' and 'kept'; 'undone' went with its savepoint.
        EXPECT_EQ(countRows("t"), 2);
    });
    EXPECT_EQ(db().query("SELECT v FROM t ORDER BY id", {}, [](const SQLiteRow& r) { return r.text(0); }),
              QStringList({"outer", "kept"}));

    // The inner transaction ends normally, yet its row must vanish, because finishing an inner
    // step does not commit it when the outer one fails.
    EXPECT_THROW(db().transaction([] {
        db().transaction([] { db().execute("INSERT INTO t (v) VALUES ('inner')"); });
        throw InnerError();
    }),
                 InnerError);
    EXPECT_EQ(countRows("t"), 2);

    EXPECT_EQ(caseOf([] { db().transaction([] { db().withForeignKeysOff([] {}); }); }),
              SQLiteError::Case::ExecFailed);
    EXPECT_EQ(db().query("PRAGMA foreign_keys", {}, mapFirstColumnInt).value(0), 1);
}

TEST_F(SQLiteDatabaseTest, NotificationsPostedInsideWaitForTheOutermostCommit)
{
    struct Failure : std::exception {};
    QObject observer;
    QStringList delivered;
    for (const QString name : {"a", "b", "c"}) {
        NotificationCenter::shared().addObserver(name, &observer, [&delivered, name](const QVariantMap&) {
            delivered << name;
        });
    }

    db().transaction([&] {
        StoreNotifications::post("a");
        db().transaction([] {
            StoreNotifications::post("b");
            StoreNotifications::post("a");
        });
        try {
            db().transaction([] {
                StoreNotifications::post("c");
                throw Failure();
            });
        } catch (const Failure&) {
        }
        EXPECT_TRUE(delivered.isEmpty());
    });
    // The postings were a, b, a, and then c in a step that failed. The repeated a is delivered
    // once, at its last position after b, and c is dropped with its step.
    EXPECT_EQ(delivered, QStringList({"b", "a"}));

    delivered.clear();
    // The inner transaction succeeds, but its notification goes down with the outer one.
    EXPECT_THROW(db().transaction([] {
        db().transaction([] { StoreNotifications::post("a"); });
        throw Failure();
    }),
                 Failure);
    EXPECT_TRUE(delivered.isEmpty());

    // Outside a transaction there is no commit to wait for, so delivery is immediate.
    StoreNotifications::post("c");
    EXPECT_EQ(delivered, QStringList({"c"}));
}

// A notification kept for the commit tells what changed only when all its
// postings told the same; otherwise its observers take anything as changed.
TEST_F(SQLiteDatabaseTest, AKeptNotificationCarriesTheUserInfoItsPostingsAgreeOn)
{
    QObject observer;
    QList<QVariantMap> delivered;
    NotificationCenter::shared().addObserver(
        "a", &observer, [&delivered](const QVariantMap& userInfo) { delivered << userInfo; });
    const QVariantMap comments{{"part", "comments"}};
    const QVariantMap notes{{"part", "notes"}};
    struct Case {
        QList<QVariantMap> posted;
        QVariantMap expected;
    };
    // An empty user info counts as disagreeing, whether it comes first or last, so the result does
    // not depend on the order of postings.
    for (const auto& [posted, expected] :
         {Case{{comments}, comments}, Case{{comments, comments}, comments}, Case{{comments, notes}, {}},
          Case{{comments, {}}, {}}, Case{{{}, comments}, {}}}) {
        delivered.clear();
        db().transaction([&posted] {
            for (const QVariantMap& userInfo : posted) {
                // Each posting sits in a nested transaction of its own, so they have to be
                // combined across savepoints.
                db().transaction([&userInfo] { StoreNotifications::post("a", userInfo); });
            }
        });
        // Comparing with a one-element list also checks that several postings lead to a single
        // delivery.
        EXPECT_EQ(delivered, QList<QVariantMap>({expected})) << posted.size();
    }
}

TEST_F(SQLiteDatabaseTest, ForeignKeysAreOnAgainAfterWithForeignKeysOff)
{
    // The row breaks the constraint and stays: SQLite does not check existing rows when foreign
    // keys are turned on again.
    db().withForeignKeysOff([] { db().execute("INSERT INTO child VALUES ('c1', 'nobody')"); });
    EXPECT_EQ(countRows("child"), 1);
    // The body's insert is undone when it throws, so the count below remains 1.
    EXPECT_THROW(db().withForeignKeysOff([] {
        db().execute("INSERT INTO child VALUES ('c2', 'nobody')");
        throw SQLiteError(SQLiteError::Case::StepFailed, "boom");
    }),
                 SQLiteError);
    EXPECT_EQ(countRows("child"), 1);
    EXPECT_EQ(db().query("PRAGMA foreign_keys", {}, mapFirstColumnInt).value(0), 1);
    EXPECT_THROW(db().execute("INSERT INTO child VALUES ('c3', 'nobody')"), SQLiteError);
}

TEST_F(SQLiteDatabaseTest, ReleaseForSuspendClosesOnceAndReopensConfigured)
{
    db().execute("INSERT INTO t (v) VALUES ('kept')");
    db().releaseForSuspend();
    EXPECT_FALSE(db().isOpen());
    // A second release on a closed database must do nothing and must not reopen it.
    db().releaseForSuspend();
    EXPECT_FALSE(db().isOpen());
    // QFile reports size 0 for a missing file too, so this holds whether closing emptied the log
    // or removed it.
    EXPECT_EQ(QFile(documentsPath() + "/kivora_ostrel.sqlite-wal").size(), 0);
    // The query reopens the connection by itself and finds the row written before the release.
    EXPECT_EQ(countRows("t"), 1);
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(db().query("PRAGMA foreign_keys", {}, mapFirstColumnInt).value(0), 1);
    EXPECT_EQ(db().query("PRAGMA busy_timeout", {}, mapFirstColumnInt).value(0), 4000);
}

TEST_F(SQLiteDatabaseTest, FailedOpenCountsAsClosedAndIsRetried)
{
    db().releaseForSuspend();
    const QString file = documentsPath() + "/kivora_ostrel.sqlite";
    // The side files go as well, so nothing of the old database can be applied to the new file.
    QFile::remove(file);
    QFile::remove(file + "-wal");
    QFile::remove(file + "-shm");
    {
        // Not a database: the first pragma fails while opening.
        QFile garbage(file);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    EXPECT_THROW(db().openIfNeeded(), SQLiteError);
    // A connection left half open would make the next openIfNeeded return without retrying.
    EXPECT_FALSE(db().isOpen());
    QFile::remove(file);
    db().openIfNeeded();
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(db().query("PRAGMA foreign_keys", {}, mapFirstColumnInt).value(0), 1);
}

TEST_F(SQLiteDatabaseTest, ThreadsAreSerialisedAndNestedCallsRunInline)
{
    // Atomic because one thread writes these flags while others read them.
    std::atomic<bool> insideTransaction{false};
    std::atomic<bool> otherRanDuringTransaction{false};
    std::thread holder([&] {
        db().transaction([&] {
            insideTransaction = true;
            db().execute("INSERT INTO t (v) VALUES ('holder')");
            // Keeps the transaction open long enough for the other thread to start and run into
            // the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            EXPECT_EQ(countRows("t"), 1); // nested call, no deadlock
            // Cleared as the last step inside the transaction, so a thread that gets the lock
            // afterwards is sure to see false.
            insideTransaction = false;
        });
    });
    // Waits until the holder is inside; otherwise the other thread might write first and the test
    // would prove nothing.
    while (!insideTransaction) {
        std::this_thread::yield();
    }
    std::thread other([&] {
        db().execute("INSERT INTO t (v) VALUES ('other')");
        // Read after the insert returns: had the insert run beside the holder's transaction, the
        // flag would still be true.
        otherRanDuringTransaction = insideTransaction.load();
    });
    holder.join();
    other.join();
    EXPECT_FALSE(otherRanDuringTransaction);
    EXPECT_EQ(countRows("t"), 2);
}
