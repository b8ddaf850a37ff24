/*
 * Checks two limits on importing a roster table: how many new columns one sheet may bring, and
 * that other database connections see the import whole or not at all. rosterWithColumns builds the
 * sheets for both tests, and the results are read through the store as well as by plain SQL
 * counts. The second test runs a polling thread beside the import and judges the counts it
 * gathered after joining it.
 */
#include "NumberedSheet.h"
#include "StudentStoreFixture.h"
#include "storage/SheetColumnStore.h"
#include "students/StudentExcelService.h"

#include <QCoreApplication>
#include <atomic>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace {

// A roster sheet with `extraColumns` headings no built-in column has.
QList<NumberedRow> rosterWithColumns(int students, int extraColumns)
{
    QStringList header{"姓名", "学号"};
    for (int i = 0; i < extraColumns; ++i) {
        header << QStringLiteral("自定%1").arg(i);
    }
    QList<QStringList> rows{header};
    for (int i = 1; i <= students; ++i) {
        QStringList row{QStringLiteral("学生%1").arg(i), QString::number(i)};
        // Each student gets the same value in each extra column, so the stored values can be
        // counted as students times columns.
        row << QStringList(extraColumns, QStringLiteral("值"));
        rows << row;
    }
    return numberedSheet(rows);
}

class StudentImportLimitsTest : public StudentStoreFixture {};

TEST_F(StudentImportLimitsTest, ASheetAddingMoreThanFiftyColumnsIsRefusedBeforeAnythingIsWritten)
{
    // The 51st new heading refuses the whole sheet, and both tables stay empty. The same roster
    // with exactly 50 is accepted below, so the limit is inclusive.
    EXPECT_EQ(messageOf([] { StudentExcelService::importTable(rosterWithColumns(3, 51)); }),
              "表格里有 51 个新的列标题，一次最多新增 50 个自定义列。请删去多余的列后再导入。");
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_fields"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);

    const StudentExcelImportResult result = StudentExcelService::importTable(rosterWithColumns(3, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(result.created, 3);
    EXPECT_EQ(store().listCustomFields().size(), 50);
    const QStringList selected = SheetColumnStore::selectedIds(SheetColumnKind::Student);
    EXPECT_TRUE(selected.contains("自定0") && selected.contains("自定49"))
        << selected.join(',').toStdString();
    // 3 students with 50 columns each give 150 values.
    EXPECT_EQ(count("SELECT COUNT(*) FROM student_custom_values WHERE value = '值'"), 150);

    // Only the headings that are new count: the 50 known ones and one more pass.
    const StudentExcelImportResult again = StudentExcelService::importTable(rosterWithColumns(3, 51));
    QCoreApplication::processEvents();
    EXPECT_EQ(again.updated, 3);
    EXPECT_EQ(store().listCustomFields().size(), 51);
}

// Another connection, as another program or a killed import would leave it,
// never sees part of an import: only nothing or all of it.
TEST_F(StudentImportLimitsTest, AnImportLandsWholeOrNotAtAll)
{
    // Declared before the thread starts and alive until after join, because the watcher uses its
    // raw bytes.
    const QByteArray path = QFile::encodeName(db().path());
    std::atomic_bool done{false};
    std::set<int> seen;
    std::thread watcher([&] {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(path.constData(), &connection, SQLITE_OPEN_READONLY, nullptr);
        for (bool last = false; !last;) {
            // The flag is read before the query, not after. Once it is true the import has already
            // returned, so the round that follows is sure to count the finished table, and 2000
            // must end up in seen.
            last = done;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(connection, "SELECT COUNT(*) FROM students", -1, &statement, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                seen.insert(sqlite3_column_int(statement, 0));
            }
            // Finalizing ends this read, so the next round sees the newest committed state. It
            // does nothing for a null statement.
            sqlite3_finalize(statement);
        }
        sqlite3_close(connection);
    });
    // 2000 rows keep the import running long enough for the watcher to poll during it.
    const StudentExcelImportResult result = StudentExcelService::importTable(rosterWithColumns(2000, 2));
    done = true;
    // seen is filled by the watcher without a lock, so it may be read only after the join.
    watcher.join();
    EXPECT_EQ(result.created, 2000);
    EXPECT_TRUE(seen.count(2000));
    for (const int students : seen) {
        EXPECT_TRUE(students == 0 || students == 2000) << students;
    }
}

} // namespace
