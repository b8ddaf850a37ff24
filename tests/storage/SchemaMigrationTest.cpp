/*
 * Runs StudentStore::migrate() against databases in different starting states and reads the
 * outcome back from SQLite's own catalogue. schemaDump() turns the live schema into text, which is
 * compared with the fixture storage/schema.txt, so a schema change needs that fixture, the table
 * and index counts and the version number updated together. The starting states are a new file, an
 * already migrated one, one with older tables and rows, and two whose contents make a step fail.
 * Setup SQL and checks go through the same db() that the migration works on, so setup has to run
 * before migrate().
 */
#include "KivoraTest.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentStore.h"

#include <QFile>
#include <QStringList>

namespace {

QString textOf(const SQLiteRow& row)
{
    return row.text(0);
}

// Returns one string per row, taken from the first column alone. Queries that check several values
// therefore join them with ||, and wrap nullable columns in IFNULL because one NULL operand makes
// a whole SQLite concatenation NULL.
QStringList texts(const QString& sql)
{
    return db().query(sql, {}, textOf);
}

// A readable description of the file's shape: columns in order with type,
// not-null rule, default and key position; foreign keys; unique columns; indexes.
QString schemaDump()
{
    QStringList out;
    // Sorted by name so that the order in which the tables were created does not affect the dump.
    for (const QString& table : texts("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        out << "table " + table;
        db().queryRows("PRAGMA table_info(" + table + ")", {}, [&](const SQLiteRow& r) {
            QString line = "  " + r.text(1) + " " + r.text(2);
            if (r.int64(3)) line += " notnull";
            if (r.optionalText(4)) line += " default " + r.text(4);
            // The value is 0 outside the primary key and otherwise the column's 1-based place in
            // it, so a two-column key prints pk1 and pk2.
            if (r.int64(5)) line += " pk" + QString::number(r.int64(5));
            out << line;
        });
        QStringList fks;
        db().queryRows("PRAGMA foreign_key_list(" + table + ")", {}, [&](const SQLiteRow& r) {
            fks << "  fk " + r.text(3) + " -> " + r.text(2) + "(" + r.text(4) + ")";
        });
        // Sorted as text, so the order in which SQLite lists the keys does not matter to the
        // comparison.
        fks.sort();
        out << fks;
        // Origin "u" marks an index that SQLite made for a UNIQUE constraint. Indexes of primary
        // keys and of CREATE INDEX become empty strings and are skipped in the loop; the latter
        // are covered by the last query.
        for (const QString& index : db().query("PRAGMA index_list(" + table + ")", {}, [](const SQLiteRow& r) {
                 return r.text(3) == "u" ? r.text(1) : QString();
             })) {
            if (!index.isEmpty()) out << "  unique (" + texts("SELECT name FROM pragma_index_info('" + index + "')").join(", ") + ")";
        }
    }
    // The indexes SQLite creates for constraints have no SQL text, so this condition leaves just
    // the ones made by CREATE INDEX.
    db().queryRows("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name", {},
                   [&](const SQLiteRow& r) {
                       const QString name = r.text(0);
                       QString line = "index " + name + " on " + r.text(1) + " ("
                                      + texts("SELECT name FROM pragma_index_info('" + name + "')").join(", ") + ")";
                       if (r.text(2).startsWith("CREATE UNIQUE")) line += " unique";
                       const qsizetype where = r.text(2).indexOf(" WHERE ");
                       // The 7 is the length of " WHERE " with both spaces, so only the condition
                       // of a partial index is printed.
                       if (where >= 0) line += " where " + r.text(2).mid(where + 7);
                       out << line;
                   });
    return out.join('\n');
}

QString expectedSchema()
{
    QFile file(fixturePath(QStringLiteral("storage/schema.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Trimming drops a trailing newline in the fixture, which the joined dump does not have.
    return QString::fromUtf8(file.readAll()).trimmed();
}

QStringList columnsOf(const QString& table)
{
    return db().query("PRAGMA table_info(" + table + ")", {}, [](const SQLiteRow& r) { return r.text(1); });
}

} // namespace

class SchemaMigrationTest : public KivoraTest {};

TEST_F(SchemaMigrationTest, NewFileGetsExactlyTheSchemaAndVersion)
{
    StudentStore::shared().migrate();

    EXPECT_EQ(schemaDump(), expectedSchema());
    EXPECT_EQ(texts("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").value(0), "44");
    EXPECT_EQ(texts("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL").value(0), "48");
    // Comparing the whole list also proves that the version is the only row in a new file.
    EXPECT_EQ(texts("SELECT key || '=' || value FROM schema_meta"), QStringList{"version=35"});
    EXPECT_EQ(StudentStore::schemaVersion, 35);
}

TEST_F(SchemaMigrationTest, SecondRunOnlyRebuildsTheTwoTimetableIndexes)
{
    StudentStore::shared().migrate();
    db().execute("INSERT INTO schema_meta (key, value) VALUES ('other', 'kept')");
    // rootpage is the page where an object's b-tree starts, so a changed number reveals a table or
    // index that was dropped and created again under the same name. The two timetable indexes are
    // left out because a run rebuilds them and may move them.
    const QString objectsSql = "SELECT name || ':' || rootpage FROM sqlite_master WHERE name NOT IN "
                               "('idx_timetable_periods_board', 'idx_timetable_lessons_slot') ORDER BY name";
    const QStringList before = texts(objectsSql);

    StudentStore::shared().migrate();

    EXPECT_EQ(texts(objectsSql), before);
    EXPECT_EQ(schemaDump(), expectedSchema());
    EXPECT_EQ(texts("SELECT key || '=' || value FROM schema_meta ORDER BY key"),
              (QStringList{"other=kept", "version=35"}));
}

TEST_F(SchemaMigrationTest, OlderFileGainsMissingColumnsWithDefaultsAndKeepsItsRows)
{
    // Given tables as an older version made them, with rows and an old slot index
    db().execute("CREATE TABLE timetable_periods (local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, "
                 "sort_order INTEGER NOT NULL, title TEXT NOT NULL, start_time TEXT NOT NULL, end_time TEXT NOT NULL, "
                 "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL)");
    // The table has 14 columns here, so mid(14) further down returns just what the migration
    // appends.
    db().execute("CREATE TABLE timetable_lessons (local_id TEXT PRIMARY KEY, server_id TEXT, owner_user_id TEXT NOT NULL, "
                 "weekday INTEGER NOT NULL, period_local_id TEXT NOT NULL, subject TEXT NOT NULL, classroom TEXT, "
                 "teacher TEXT, note TEXT, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, deleted_at INTEGER, "
                 "sync_status TEXT NOT NULL, sync_version INTEGER NOT NULL DEFAULT 0, "
                 "FOREIGN KEY (period_local_id) REFERENCES timetable_periods(local_id))");
    // It has the current index's name but another column. Creating the index only when the name is
    // absent would keep this one, so the migration has to replace it.
    db().execute("CREATE INDEX idx_timetable_lessons_slot ON timetable_lessons (owner_user_id)");
    db().execute("CREATE TABLE work_logs (local_id TEXT PRIMARY KEY, owner_user_id TEXT NOT NULL, kind TEXT NOT NULL, "
                 "title TEXT NOT NULL, body TEXT NOT NULL, occur_date TEXT NOT NULL, place TEXT, duration_minutes INTEGER, "
                 "student_local_id TEXT, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL, deleted_at INTEGER, "
                 "sync_status TEXT NOT NULL, sync_version INTEGER NOT NULL DEFAULT 0)");
    db().execute("INSERT INTO timetable_periods VALUES ('p1', 'c1', 1, '第一节', '08:00', '08:45', 1, 1)");
    db().execute("INSERT INTO timetable_lessons (local_id, owner_user_id, weekday, period_local_id, subject, created_at, "
                 "updated_at, sync_status) VALUES ('l1', 'c1', 1, 'p1', '语文', 1, 1, 'synced')");
    db().execute("INSERT INTO work_logs (local_id, owner_user_id, kind, title, body, occur_date, created_at, updated_at, "
                 "sync_status) VALUES ('w1', 'c1', 'talk', '谈话', '内容', '2026-01-05', 1, 1, 'synced')");

    StudentStore::shared().migrate();

    // Then the columns are appended and old rows read their defaults
    EXPECT_EQ(columnsOf("timetable_lessons").mid(14),
              (QStringList{"week_rule", "week_custom", "color_hex", "board_local_id"}));
    // The two adjacent bars show that board_local_id is an empty string. A NULL there would have
    // made the whole joined text NULL.
    EXPECT_EQ(texts("SELECT week_rule || '|' || IFNULL(week_custom, 'null') || '|' || color_hex || '|' || board_local_id "
                    "|| '|' || subject FROM timetable_lessons"),
              QStringList{"every|null|0||语文"});
    EXPECT_EQ(texts("SELECT color_hex || '|' || board_local_id || '|' || title FROM timetable_periods"),
              QStringList{"0||第一节"});
    EXPECT_EQ(texts("SELECT IFNULL(attachments, 'null') || '|' || IFNULL(signature_path, 'null') || '|' || "
                    "student_signatures || '|' || title FROM work_logs"),
              QStringList{"null|null|{}|谈话"});
    EXPECT_EQ(texts("SELECT name FROM pragma_index_info('idx_timetable_lessons_slot')"),
              (QStringList{"board_local_id", "weekday", "period_local_id"}));
    EXPECT_EQ(texts("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").value(0), "44");
    EXPECT_EQ(texts("SELECT value FROM schema_meta"), QStringList{"35"});
}

TEST_F(SchemaMigrationTest, FailuresStopTheRunBeforeLaterStepsAndTheVersion)
{
    struct Case {
        const char* what;
        QStringList setup;
    };
    // In the first case SQLite cannot add a column to a view. In the second, s1 and s2 share class
    // c1 and number 01 with deleted_at NULL, which a unique index over live numbers has to refuse.
    const std::vector<Case> cases{
        // A column addition refused for another reason than an existing column.
        {"timetable_settings is a view", {"CREATE VIEW timetable_settings AS SELECT 'c1' AS owner_user_id"}},
        // An index that the stored rows break.
        {"duplicate live student numbers",
         {"CREATE TABLE students (local_id TEXT PRIMARY KEY, owner_user_id TEXT, student_no TEXT, deleted_at INTEGER)",
          "INSERT INTO students VALUES ('s1', 'c1', '01', NULL)", "INSERT INTO students VALUES ('s2', 'c1', '01', NULL)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own home directory, named after the case, so what one failed run
        // leaves behind cannot reach the next.
        resetKivoraSharedState(homePath() + "/" + QString::fromUtf8(c.what).replace(' ', '_'));
        for (const QString& sql : c.setup) {
            db().execute(sql);
        }

        EXPECT_THROW(StudentStore::shared().migrate(), SQLiteError);

        // Steps finished before the failure stay in the file: student_guardians exists, while
        // work_logs, which comes later, does not, and no version is recorded.
        EXPECT_EQ(texts("SELECT name FROM sqlite_master WHERE name = 'student_guardians'").size(), 1);
        EXPECT_TRUE(texts("SELECT name FROM sqlite_master WHERE name = 'work_logs'").isEmpty());
        EXPECT_TRUE(texts("SELECT value FROM schema_meta").isEmpty());
    }
}
