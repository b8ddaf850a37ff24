/*
 * Exports a backup and reads it with tools that share no code with the program, unzip and python's
 * zipfile, which must be installed. The first test compares names, times and bytes with what
 * ZipReader finds. The second follows formula-like cells from the database into the sheet and
 * data.json, then back through a restore. The fixture fixes the clock first, so the times in the
 * archive are known in advance.
 */
#include "BackupTestSupport.h"
#include "ExternalTool.h"
#include "backup/AppBackupService.h"
#include "platform/Clock.h"
#include "spreadsheet/ZipReader.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A backup as the teacher's other programs see it: unzip, python's zipfile,
// and Excel or WPS opening the readable sheets.
class BackupOutsideReadersTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 9, 1), QTime(8, 30)));
    }

    // An entry as python's zipfile reads it.
    static QByteArray entryBytes(const QString& zip, const QString& name)
    {
        // The name travels as an argument, not inside the script, so it needs no quoting. Writing
        // to stdout.buffer passes the bytes on without any text conversion.
        const ToolResult read = runTool(
            "python3",
            {"-c", "import sys, zipfile\nsys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))", zip,
             name});
        EXPECT_EQ(read.exitCode, 0) << read.output.toStdString();
        return read.output;
    }

    static QString entryText(const QString& zip, const QString& name)
    {
        return QString::fromUtf8(entryBytes(zip, name));
    }
};

// With a UTF-8 locale unzip prints and creates the Chinese names as they are.
const QStringList kUnzipInUtf8{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

} // namespace

TEST_F(BackupOutsideReadersTest, UnzipListsAndExtractsTheChineseNamesWithTheMomentOfWriting)
{
    addStudent("安安", "1");
    addPhoto("m1_a.jpg", "photo-bytes");
    const QString path = AppBackupService::exportZip();

    const ToolResult listing = runTool("unzip", {"-l", path}, {}, kUnzipInUtf8);
    ASSERT_EQ(listing.exitCode, 0) << listing.output.toStdString();
    const QString listed = QString::fromUtf8(listing.output);
    for (const QString& name : {QStringLiteral("README.txt"), QStringLiteral("查看/01-班级.csv"),
                                QStringLiteral("查看/02-学生.csv"), "photos/mistakes/" + classId + "/m1_a.jpg"}) {
        // The time is the fixed clock's. " +" allows for the padding of the listing, and the line
        // end keeps a longer name from matching.
        const QRegularExpression line("2024-09-01 08:30 +" + QRegularExpression::escape(name) + "\n");
        EXPECT_TRUE(listed.contains(line)) << name.toStdString() << "\n" << listed.toStdString();
    }

    const QString target = homePath() + "/unzipped";
    const ToolResult extract = runTool("unzip", {"-q", path, "-d", target}, {}, kUnzipInUtf8);
    ASSERT_EQ(extract.exitCode, 0) << extract.output.toStdString();
    QFile ours(path);
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    const ZipReader::Entries entries = ZipReader::extract(ours.readAll());
    ASSERT_TRUE(entries.contains("查看/02-学生.csv"));
    // Compares the files unzip wrote with every entry our own reader finds, byte for byte.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        EXPECT_EQ(readFile(target + "/" + it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(entryBytes(path, "查看/02-学生.csv"), entries.value("查看/02-学生.csv"));
}

// Names and numbers that came from an imported sheet must not run as formulas
// when the teacher opens the readable sheets; the data itself keeps them.
TEST_F(BackupOutsideReadersTest, CellsThatWouldRunAreTextInTheSheetsAndExactInTheData)
{
    // The four names start with the four characters that begin a formula: =, +, @ and -. The
    // number "-3" is a plain negative number and gets no apostrophe in the sheet, while "=1+1"
    // does.
    const QList<std::pair<QString, QString>> students{{"=cmd|' /C calc'!A0", "=1+1"},
                                                      {"+86王", "2"},
                                                      {"@SUM(A1)", "-3"},
                                                      {"-张三", "4"}};
    for (const auto& [name, number] : students) {
        addStudent(name, number);
    }
    const QString path = AppBackupService::exportZip();

    const QString sheet = entryText(path, "查看/02-学生.csv");
    for (const QString& cell : {QStringLiteral("'=cmd|' /C calc'!A0,'=1+1"), QStringLiteral("'+86王,2"),
                                QStringLiteral("'@SUM(A1),-3"), QStringLiteral("'-张三,4")}) {
        // The line break before and the comma after pin the two cells to the start of a row.
        EXPECT_TRUE(sheet.contains("\r\n" + cell + ",")) << cell.toStdString() << "\n" << sheet.toStdString();
    }
    const QString data = entryText(path, "data.json");
    EXPECT_TRUE(data.contains("\"name\": \"=cmd|' /C calc'!A0\"")) << "data.json keeps the exact text";

    // Makes the local data differ from the package, so the restore has a student to bring back and
    // one to remove.
    store().deleteStudent(text("SELECT local_id FROM students WHERE student_no = '2'"));
    addStudent("后来的", "9");
    AppBackupService::importZip(path, true);
    QStringList restored;
    for (const auto& [name, number] : students) {
        restored << text("SELECT name || '|' || student_no FROM students WHERE name = ? AND deleted_at IS NULL",
                         {SQLiteValue::text(name)});
    }
    EXPECT_EQ(restored, QStringList({"=cmd|' /C calc'!A0|=1+1", "+86王|2", "@SUM(A1)|-3", "-张三|4"}));
    // Four rows, not five: the student added after the export is gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM students WHERE deleted_at IS NULL"), 4);
}
