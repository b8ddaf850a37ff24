#include "storage/StudentLinkColumns.h"

#include "StudentStoreFixture.h"
#include "storage/DatabaseSchema.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using StudentLinkColumnsTest = StudentStoreFixture;

// A table that gains a column naming students, declared as a link or not,
// is followed wherever a student goes (a restore leaving one out); a listed
// column the schema lost would follow nothing.
TEST_F(StudentLinkColumnsTest, EveryColumnThatNamesAStudentIsListed)
{
    QSet<QString> listed;
    for (const StudentLinkColumns::Column& link : StudentLinkColumns::all()) {
        listed.insert(link.table + "." + link.column);
    }
    QSet<QString> naming;
    for (const QString& table : DatabaseSchema::tableNames()) {
        const QStringList columns =
            db().query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {SQLiteValue::text(table)},
                       [](const SQLiteRow& row) { return row.text(0); });
        for (const QString& column : columns) {
            if (table != "students" && column.startsWith("student")) {
                naming.insert(table + "." + column);
            }
        }
        const QStringList declared = db().query(
            QStringLiteral("SELECT \"from\" FROM pragma_foreign_key_list(?) WHERE \"table\" = 'students'"),
            {SQLiteValue::text(table)}, [](const SQLiteRow& row) { return row.text(0); });
        for (const QString& column : declared) {
            naming.insert(table + "." + column);
        }
    }
    EXPECT_EQ(listed, naming);
}

} // namespace
