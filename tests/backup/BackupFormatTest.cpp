/*
 * Checks the building blocks of a backup one call at a time, without writing a package or
 * restoring one. Entry names are turned into photo folders, manifest numbers are read, JSON values
 * are bound to column types, sheet cells and headers are formed, tables are ordered and row values
 * are written as JSON. Where a rule has many inputs, a local table pairs each input with its
 * result and a loop compares them, so a new rule usually means a new line in a table. The tests
 * use no common fixture and can run in whatever order.
 */
#include "backup/BackupFormat.h"

#include "backup/BackupJsonRow.h"
#include "backup/BackupTableRestore.h"
#include "backup/BackupViewSheets.h"
#include "storage/SQLiteValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(BackupFormatTest, PhotoEntriesNeverLeaveTheirFolder)
{
    // An empty target means that the name is refused.
    struct Case {
        const char* name;
        std::optional<std::pair<QString, QString>> target;
    };
    // The accepted name shows the mapping: "photos/mistakes/" picks the folder "mistake_photos"
    // and "c/f.jpg" stays as the path within it. The others are refused for a ".." or "." part, an
    // empty part between two slashes, nothing after the folder, an unknown folder, or a place
    // outside photos/.
    const Case cases[] = {
        {"photos/mistakes/c/f.jpg", std::pair<QString, QString>{"mistake_photos", "c/f.jpg"}},
        {"photos/mistakes/../../x.jpg", std::nullopt},
        {"photos/scenery/c/./f", std::nullopt},
        {"photos/worklog//etc/x", std::nullopt},
        {"photos/mistakes/", std::nullopt},
        {"photos/other/c/f.jpg", std::nullopt},
        {"查看/01-班级.csv", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupFormat::photoTarget(QString::fromUtf8(c.name)), c.target) << c.name;
    }
    // The NUL is appended as a character because the table above holds C strings: fromUtf8 would
    // stop at the NUL and test the plain name "photos/mistakes/c/a" instead.
    EXPECT_EQ(BackupFormat::photoTarget(QStringLiteral("photos/mistakes/c/a") + QChar(0) + "b"), std::nullopt);
    // Names are normalized first and mapped second. Backslashes become slashes in the first step,
    // so photoTarget finds the same parts as in a name written with slashes.
    const std::optional<QString> backslashed = BackupFormat::normalizedEntryName("photos\\scenery\\c\\f.jpg");
    EXPECT_EQ(backslashed, "photos/scenery/c/f.jpg");
    EXPECT_EQ(BackupFormat::photoTarget(*backslashed), (std::pair<QString, QString>{"scenery_photos", "c/f.jpg"}));
    // A name ending in a slash stands for a folder and yields no entry name, while a single
    // leading slash is dropped.
    EXPECT_EQ(BackupFormat::normalizedEntryName("photos/mistakes/"), std::nullopt);
    EXPECT_EQ(BackupFormat::normalizedEntryName("/manifest.json"), "manifest.json");
}

TEST(BackupFormatTest, ManifestNumbersAndEditions)
{
    // Zero and no value mean different things. Text that is no whole number, such as "2a", and a
    // null read as 0, while a number outside 64 bits gives nullopt. Fractions are cut toward zero,
    // so -3.7 gives -3. The double 9223372036854775808.0 is 2^63, one past the largest qint64,
    // whereas the smallest qint64 itself is still read.
    const std::pair<QJsonValue, std::optional<qint64>> numbers[] = {
        {QJsonValue(2), 2},
        {QJsonValue("2"), 2},
        {QJsonValue(-3.7), -3},
        {QJsonValue("2a"), 0},
        {QJsonValue(), 0},
        {QJsonValue(std::numeric_limits<qint64>::min()), std::numeric_limits<qint64>::min()},
        // Beyond 64 bits nothing is read, rather than a wrapped or clamped number.
        {QJsonValue(1e20), std::nullopt},
        {QJsonValue(9223372036854775808.0), std::nullopt},
        {QJsonValue(-1e300), std::nullopt},
        {QJsonValue("99999999999999999999"), std::nullopt},
        {QJsonValue("-9223372036854775809"), std::nullopt},
    };
    for (const auto& [value, expected] : numbers) {
        EXPECT_EQ(BackupFormat::intValue(value), expected)
            << QJsonDocument(QJsonArray{value}).toJson().toStdString();
    }
    EXPECT_EQ(BackupFormat::platformTitle(QJsonValue("ios")), "苹果");
    EXPECT_EQ(BackupFormat::platformTitle(QJsonValue("android")), "安卓");
    // The program's own name comes from the constant, so the expectation holds if that name
    // changes. A name without a title is shown as it stands, and a null has a title of its own.
    EXPECT_EQ(BackupFormat::platformTitle(QJsonValue(BackupFormat::platformName)), "电脑");
    EXPECT_EQ(BackupFormat::platformTitle(QJsonValue("harmony")), "harmony");
    EXPECT_EQ(BackupFormat::platformTitle(QJsonValue()), "未知");
}

TEST(BackupFormatTest, PackageValuesAreStoredAsTheirColumnsTypeOrRefused)
{
    using BackupTableRestore::ValueFault;
    // A Binding holds either the value to store or the fault, so accepted and refused values fit
    // in one table.
    struct Case {
        QJsonValue value;
        const char* type;
        BackupTableRestore::Binding expected;
    };
    // The JSON type matters as well as the column's: the number 3.7 is cut to 3 for INTEGER, but
    // the text "42.0" is refused there, since text must be a sign and digits. A number bound to a
    // TEXT column is still bound as an integer, and an empty text is a value for TEXT but no
    // number for INTEGER or REAL.
    const Case cases[] = {
        {QJsonValue("42"), "INTEGER", SQLiteValue::integer(42)},
        {QJsonValue("+42"), "INTEGER", SQLiteValue::integer(42)},
        {QJsonValue(3.7), "INTEGER", SQLiteValue::integer(3)},
        {QJsonValue("3.5"), "REAL", SQLiteValue::real(3.5)},
        {QJsonValue("-2e3"), "REAL", SQLiteValue::real(-2000)},
        {QJsonValue(".5"), "REAL", SQLiteValue::real(0.5)},
        {QJsonValue(7), "REAL", SQLiteValue::real(7)},
        {QJsonValue(7), "TEXT", SQLiteValue::integer(7)},
        {QJsonValue("abc"), "TEXT", SQLiteValue::exactText("abc")},
        {QJsonValue(""), "TEXT", SQLiteValue::exactText("")},
        {QJsonValue(), "TEXT", SQLiteValue::null()},
        {QJsonValue(), "REAL", SQLiteValue::null()},
        {QJsonValue(qint64(9223372036854775807LL)), "INTEGER", SQLiteValue::integer(9223372036854775807LL)},
        {QJsonValue(std::numeric_limits<qint64>::min()), "INTEGER",
         SQLiteValue::integer(std::numeric_limits<qint64>::min())},
        {QJsonValue("99999999999999999999"), "TEXT", SQLiteValue::exactText("99999999999999999999")},
        {QJsonValue(1e300), "REAL", SQLiteValue::real(1e300)},
        // No number where the column takes numbers only.
        {QJsonValue("4 2"), "INTEGER", ValueFault::notANumber},
        {QJsonValue("42.0"), "INTEGER", ValueFault::notANumber},
        {QJsonValue(""), "INTEGER", ValueFault::notANumber},
        {QJsonValue("abc"), "INTEGER", ValueFault::notANumber},
        {QJsonValue(QJsonObject{}), "INTEGER", ValueFault::notANumber},
        {QJsonValue(""), "REAL", ValueFault::notANumber},
        {QJsonValue(" 3.5"), "REAL", ValueFault::notANumber},
        {QJsonValue("3.5 "), "REAL", ValueFault::notANumber},
        {QJsonValue("９０"), "REAL", ValueFault::notANumber},
        {QJsonValue("0x2"), "REAL", ValueFault::notANumber},
        {QJsonValue("NaN"), "REAL", ValueFault::notANumber},
        {QJsonValue(std::nan("")), "REAL", ValueFault::notANumber},
        {QJsonValue(QJsonArray{90}), "REAL", ValueFault::notANumber},
        {QJsonValue(true), "INTEGER", ValueFault::notANumber},
        {QJsonValue(false), "REAL", ValueFault::notANumber},
        // No text where the column keeps text.
        {QJsonValue(QJsonArray{1, 2}), "TEXT", ValueFault::notText},
        {QJsonValue(QJsonObject{{"a", 1}}), "TEXT", ValueFault::notText},
        {QJsonValue(true), "TEXT", ValueFault::notText},
        {QJsonValue(false), "", ValueFault::notText},
        // Beyond what the column holds: refused, never stored as 9.2e18 or an infinity.
        {QJsonValue(1e20), "INTEGER", ValueFault::outOfRange},
        {QJsonValue(9223372036854775808.0), "INTEGER", ValueFault::outOfRange},
        {QJsonValue(1e300), "TEXT", ValueFault::outOfRange},
        {QJsonValue("99999999999999999999"), "INTEGER", ValueFault::outOfRange},
        {QJsonValue("1e999"), "REAL", ValueFault::outOfRange},
        {QJsonValue("-Infinity"), "REAL", ValueFault::outOfRange},
        {QJsonValue("inf"), "REAL", ValueFault::outOfRange},
    };
    for (const Case& c : cases) {
        // The failure text shows the value as JSON, so the text "42" and the number 42 can be told
        // apart.
        EXPECT_TRUE(BackupTableRestore::bindValue(c.value, c.type) == c.expected)
            << c.type << " " << QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).constData();
    }
}

TEST(BackupFormatTest, SheetsShowInstantsAsDatesAndLeaveOutEmptyAndHiddenColumns)
{
    // A time column shows 0 and exactly 1000000000000 as plain numbers. One millisecond more, the
    // first instant below, is shown as a date.
    EXPECT_EQ(BackupViewSheets::display("due_at", QJsonValue(0)), "0");
    EXPECT_EQ(BackupViewSheets::display("due_at", QJsonValue(1000000000000LL)), "1000000000000");
    // Loads the time zone into the C library, which localtime_r is not required to do by itself.
    tzset();
    // The expected text is worked out in local time by Qt, so the test does not depend on the zone
    // of the machine.
    for (const qint64 instant : {1000000000001LL, 1700000059999LL, 1711846800000LL}) {
        EXPECT_EQ(BackupViewSheets::display("due_at", QJsonValue(instant)),
                  QDateTime::fromMSecsSinceEpoch(instant).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    EXPECT_EQ(BackupViewSheets::display("score", QJsonValue(95.5)), "95.5");

    const BackupViewSheets::Sheet& todos = *BackupViewSheets::sheetFor("teacher_todos");
    const QJsonObject row{{"title", "备课"}, {"note", QJsonValue()}, {"sync_status", "synced"}, {"local_id", "t1"}};
    // The last argument names three columns. "note" is left out because it is not among them, and
    // "sync_status" is left out although it is.
    const QStringList columns =
        BackupViewSheets::columns(todos, row.keys(), {QStringLiteral("title"), QStringLiteral("sync_status"),
                                                      QStringLiteral("local_id")});
    QStringList cells;
    for (const QString& column : columns) {
        cells.append(BackupViewSheets::display(column, row.value(column)));
    }
    // Header and cells are built from the same column list, which keeps each title above its
    // value.
    EXPECT_EQ(BackupViewSheets::header(todos, columns), QStringList({"内容", "local_id"}));
    EXPECT_EQ(cells, QStringList({"备课", "t1"}));
}

TEST(BackupFormatTest, TablesGoInDependencyOrderAndComeOutBackwards)
{
    // "missing" is dropped because the second list does not have it. Classes come before the
    // students that belong to them, whatever the order asked for.
    EXPECT_EQ(BackupTableRestore::insertOrder({"zeta", "students", "school_classes", "missing"},
                                              {"students", "school_classes", "zeta"}),
              QStringList({"school_classes", "students", "zeta"}));
    // Here students go before their classes, the reverse of the insertion above.
    EXPECT_EQ(BackupTableRestore::deleteOrder({"school_classes", "student_custom_values", "students",
                                               "student_custom_fields"}),
              QStringList({"students", "school_classes", "student_custom_fields", "student_custom_values"}));
}

} // namespace

namespace {

TEST(BackupFormatTest, RowValuesAreWrittenAsJsonThatReadsBackTheSame)
{
    // The texts cover what JSON must escape: quotes, backslashes and characters below 0x20. The
    // emoji takes two UTF-16 units, and the null QString comes back as an empty text, which
    // compares equal to it.
    for (const QString& text : {QStringLiteral("引号\"与\\反斜杠"), QStringLiteral("换行\n回车\r制表\t"),
                                QString::fromUtf8("控制\x01\x1f字符"), QStringLiteral("表情😀"), QString()}) {
        QByteArray out = "[";
        BackupJsonRow::appendString(out, text);
        out += "]";
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(out, &error);
        // Stops here on a parse error, because the document would be empty and the comparison
        // below would say nothing about the cause.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << out.toStdString();
        EXPECT_EQ(parsed.array().at(0).toString(), text);
    }
    struct Case {
        QJsonValue value;
        QByteArray written;
    };
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold, so it survives
    // only if written from its 64-bit form. NaN has no JSON form and becomes null.
    for (const Case& c : {Case{QJsonValue(qint64(9007199254740993LL)), "9007199254740993"}, Case{QJsonValue(5.0), "5"},
                          Case{QJsonValue(95.5), "95.5"}, Case{QJsonValue(std::nan("")), "null"},
                          Case{QJsonValue(QJsonValue::Null), "null"}}) {
        QByteArray out;
        BackupJsonRow::appendValue(out, c.value);
        EXPECT_EQ(out, c.written);
    }
}

} // namespace
