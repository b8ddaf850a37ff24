// Rosters whose 学号 are not written as the class stores them, imported into
// a class that holds 李明 02024030101, 王芳 02024030102 and 张伟 02024030103.
#include "NumberedSheet.h"
#include "RowStudentCases.h"
#include "StudentStoreFixture.h"
#include "spreadsheet/ExcelIO.h"
#include "students/StudentExcelService.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// One roster and what the preview, the import and the class must show for it. The rows leave out
// the header, which the test puts in front.
struct RosterRows {
    const char* name;
    QList<QStringList> rows;
    // Empty when no row would add a second student under a name the class already has.
    QString warning;
    // True when the whole roster consists of such rows, as with 1, 2 and 3 typed for three known
    // students. One update among them makes it false.
    bool onlySuchRows;
    QString summary;
    // The class after the import, in the format and order of storedStudents.
    QString stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RosterRows. Failures then print the case's name instead of its bytes.
void PrintTo(const RosterRows& rows, std::ostream* os)
{
    *os << rows.name;
}

} // namespace

class StudentRosterMatchTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        addStudent("李明", "02024030101");
        addStudent("王芳", "02024030102");
        addStudent("张伟", "02024030103");
    }

    // "姓名 学号" of every student, in roster order.
    static QString storedStudents()
    {
        QStringList students;
        for (const StudentListItem& item : store().list()) {
            students.append(item.name + " " + item.studentNo);
        }
        // Sorting the joined text gives a fixed order whatever order the store lists. Characters
        // compare by code, so 张 comes before 李 and 李 before 王, and "张伟 02024030103" comes before
        // "张伟 3".
        students.sort();
        return students.join("，");
    }
};

class StudentRosterRowsTest : public StudentRosterMatchTest,
                              public ::testing::WithParamInterface<RosterRows> {};

TEST_P(StudentRosterRowsTest, RowsThatWouldDoubleTheClassAreNamedBeforeAnythingIsWritten)
{
    const RosterRows& c = GetParam();
    QList<QStringList> rows{{"姓名", "学号"}};
    rows.append(c.rows);
    // The preview is judged first and the class compared with its starting state, which shows that
    // previewing writes nothing. Only then is the same table imported.
    const StudentImportPreview preview = StudentExcelService::previewImport(numberedSheet(rows));
    EXPECT_EQ(preview.sameNameWarning(), c.warning);
    EXPECT_EQ(preview.onlySameNameNewStudents, c.onlySuchRows);
    EXPECT_EQ(storedStudents(), "张伟 02024030103，李明 02024030101，王芳 02024030102");
    EXPECT_EQ(StudentExcelService::importTable(numberedSheet(rows)).summary(), c.summary);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedStudents(), c.stored);
}

// In the first case 2024030101 and 2024030102.0 still find the stored numbers with a leading zero,
// so 3 rows update and none is added. In the second, 1, 2 and 3 match no stored number, so the
// warning names 李明, counts 3, and the import adds 3 namesakes. 李明 with 02024030199 raises no
// warning, because the same sheet also lists the 李明 the class already has. In the last case both
// rows mean one number, so the later one is skipped as sheet row 3, the header being row 1.
INSTANTIATE_TEST_SUITE_P(
    Rosters, StudentRosterRowsTest,
    ::testing::Values(
        RosterRows{"学号 whose leading zero a spreadsheet dropped",
                   {{"李明", "2024030101"}, {"王芳", "2024030102.0"}, {"张伟", "2024030103"}},
                   "",
                   false,
                   "新增 0 人，更新 3 人",
                   "张伟 02024030103，李明 02024030101，王芳 02024030102"},
        RosterRows{
            "班内序号 typed as 学号",
            {{"李明", "1"}, {"王芳", "2"}, {"张伟", "3"}},
            "李明（表中学号 1，本班学号 02024030101）等 3 人与本班学生同名但学号不同，导入会新增同名学生",
            true,
            "新增 3 人，更新 0 人",
            "张伟 02024030103，张伟 3，李明 02024030101，李明 1，王芳 02024030102，王芳 2"},
        RosterRows{"one such row among updates",
                   {{"李明", "02024030101"}, {"王芳", "9"}},
                   "王芳（表中学号 9，本班学号 02024030102）与本班学生同名但学号不同，导入会新增同名学生",
                   false,
                   "新增 1 人，更新 1 人",
                   "张伟 02024030103，李明 02024030101，王芳 02024030102，王芳 9"},
        RosterRows{"a second student of one name with their own 学号",
                   {{"李明", "02024030101"}, {"李明", "02024030199"}},
                   "",
                   false,
                   "新增 1 人，更新 1 人",
                   "张伟 02024030103，李明 02024030101，李明 02024030199，王芳 02024030102"},
        RosterRows{
            "names written with their own 学号, as the program writes a shared name",
            {{"李明（2024030101）", "02024030101"}, {"赵六(02024030199)", "02024030199"}, {"王芳（9）", "9"}},
            "王芳（表中学号 9，本班学号 02024030102）与本班学生同名但学号不同，导入会新增同名学生",
            false,
            "新增 2 人，更新 1 人",
            "张伟 02024030103，李明 02024030101，王芳 02024030102，王芳 9，赵六 02024030199"},
        RosterRows{"one 学号 with and without its zero in one sheet",
                   {{"李明", "02024030101"}, {"李明", "2024030101"}},
                   "",
                   false,
                   "新增 0 人，更新 1 人\n跳过 1 行：\n第3行：表格内学号重复",
                   "张伟 02024030103，李明 02024030101，王芳 02024030102"}));

// The roster export, read back as an office program would open it, names
// nobody twice and updates every student, two of one name included.
TEST_F(StudentRosterMatchTest, TheRosterExportImportsBackOntoTheSameStudents)
{
    // A second 李明 beside 02024030101. If rows were matched by name alone, the two could not both
    // be updated without mixing them up.
    addStudent("李明", "02024030104");
    const QList<NumberedRow> rows = ExcelIO::readNumberedRows(StudentExcelService::exportAll());
    const StudentImportPreview preview = StudentExcelService::previewImport(rows);
    EXPECT_EQ(preview.rows, 4);
    EXPECT_EQ(preview.sameNameWarning(), "");
    EXPECT_EQ(StudentExcelService::importTable(rows).summary(), "新增 0 人，更新 4 人");
    QCoreApplication::processEvents();
    EXPECT_EQ(storedStudents(), "张伟 02024030103，李明 02024030101，李明 02024030104，王芳 02024030102");
}

// A roster whose 姓名 cells carry a 序号, a seat number or the program's own
// number beside the name stores the names alone, and reading it again
// renames nobody.
TEST_F(StudentRosterMatchTest, NumbersWrittenBesideTheNamesAreNotStored)
{
    // The numbers stand before or after the name, with a space, in brackets, joined directly, in
    // full-width digits or followed by 号. Three rows carry numbers the class holds and four are
    // new.
    const QList<NumberedRow> rows = numberedSheet({{"姓名", "学号"},
                                                   {"01 李明", "02024030101"},
                                                   {"王芳（02）", "02024030102"},
                                                   {"张伟 03", "02024030103"},
                                                   {"陈静05", "02024030105"},
                                                   {"０７赵磊", "02024030107"},
                                                   {"7号刘洋", "02024030108"},
                                                   {"07 孔亮", "02024030109"}});
    const QString stored = "刘洋 02024030108，孔亮 02024030109，张伟 02024030103，李明 02024030101，"
                           "王芳 02024030102，赵磊 02024030107，陈静 02024030105";
    // The same sheet goes in twice. The first pass adds 4 and updates 3, and the second finds all
    // 7 by 学号. An empty rename warning on the second pass shows that "01 李明" is compared as 李明.
    for (const QString summary : {"新增 4 人，更新 3 人", "新增 0 人，更新 7 人"}) {
        EXPECT_EQ(StudentExcelService::previewImport(rows).renameWarning(), "");
        EXPECT_EQ(StudentExcelService::importTable(rows).summary(), summary);
        QCoreApplication::processEvents();
        EXPECT_EQ(storedStudents(), stored);
    }
}

// The rows every import reads alike, through the roster, which updates by
// 学号 and adds a student for a 学号 the class lacks: what it would rename or
// double is named before anything is written.
class StudentRosterRowStudentsTest : public StudentStoreFixture,
                                     public ::testing::WithParamInterface<RowStudentCases::Case> {};

TEST_P(StudentRosterRowStudentsTest, RowsThatRenameOrDoubleAStudentAreNamedFirst)
{
    using RowStudentCases::Meaning;
    const RowStudentCases::Case& c = GetParam();
    // The class is filled from the case itself, so each case decides which students its row can
    // meet.
    for (const auto& [name, number] : RowStudentCases::classStudents(c)) {
        addStudent(name, number);
    }
    const auto [name, number] = RowStudentCases::readRow(c);
    // The row under test comes first and is therefore sheet row 2 in the messages. The row from
    // readRow follows and updates a student, which is why a skipped first row still leaves 更新 1 人.
    const QList<NumberedRow> rows =
        numberedSheet({{"姓名", "学号"}, {c.studentName, c.number}, {name, number}});
    // The preview must be taken before the import, since its warnings compare the sheet with the
    // class as it was.
    const StudentImportPreview preview = StudentExcelService::previewImport(rows);
    const QString summary = StudentExcelService::importTable(rows).summary();
    QCoreApplication::processEvents();
    const QString first = store().list().value(0).name;
    QStringList stored;
    QStringList names;
    for (const StudentListItem& student : store().list()) {
        stored.append(student.name + " " + student.studentNo);
    }
    // Built in the order of classStudents and compared below with the store's own order, so the
    // cases must list their students in roster order.
    for (const auto& [name, number] : RowStudentCases::classStudents(c)) {
        names.append(name + " " + number);
    }
    // Handled ahead of the switch, because without a 学号 the row is skipped whatever its meaning
    // is.
    if (c.number.isEmpty()) {
        // The roster keeps its students by 学号: a number beside the name is none.
        EXPECT_EQ(preview.renameWarning(), "");
        EXPECT_EQ(summary, "新增 0 人，更新 1 人\n跳过 1 行：\n第2行：学号为空");
        return;
    }
    switch (c.meaning) {
    case Meaning::agree:
    case Meaning::namesakeByNumber:
        EXPECT_EQ(preview.rows, 2);
        EXPECT_EQ(preview.renameWarning(), "");
        EXPECT_EQ(summary, "新增 0 人，更新 2 人");
        // No number written in a name is stored with it.
        EXPECT_EQ(stored, names);
        break;
    // The 学号 decides whom the row updates, so both rows count as updates and the differing name
    // becomes a rename.
    case Meaning::disagree:
        if (c.studentName.startsWith("王芳")) {
            // Stored as the name alone, 王芳（2024003） renames her to nothing new.
            EXPECT_EQ(preview.renameWarning(), "");
            EXPECT_EQ(first, "王芳");
        } else {
            EXPECT_EQ(preview.renameWarning(), "王芳（学号 2024001）将改名为「" + c.studentName + "」");
            EXPECT_EQ(first, c.studentName);
        }
        // One renaming row out of two is not yet most of them. The test with two out of three
        // further down expects true.
        EXPECT_FALSE(preview.mostlyRenames());
        EXPECT_EQ(summary, "新增 0 人，更新 2 人");
        break;
    // Neither kind of number belongs to a student of the class, so the row adds a second 李明 after
    // the warning.
    case Meaning::unknownNumber:
    case Meaning::classOrdinal:
        EXPECT_EQ(preview.sameNameWarning(),
                  "李明（表中学号 " + c.number +
                      "，本班学号 2024002）与本班学生同名但学号不同，导入会新增同名学生");
        EXPECT_EQ(summary, "新增 1 人，更新 1 人");
        break;
    // The template's sample row is already left out of the preview's count, and the import reports
    // it as skipped.
    case Meaning::sample:
        EXPECT_EQ(preview.rows, 1);
        EXPECT_EQ(summary, "新增 0 人，更新 1 人\n跳过 1 行：\n第2行：模板示例行，未导入");
        break;
    // A meaning without expectations fails here instead of passing unchecked.
    default:
        ADD_FAILURE() << "no 学号 column case: " << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(RowsEveryImportReadsAlike, StudentRosterRowStudentsTest, RowStudentCases::cases());

// A 学号 found by its leading zeros under another name renames too: the
// confirmation names it, and counts the rest.
TEST_F(StudentRosterMatchTest, RowsThatWouldRenameStudentsAreNamedAndMostOfThemSendTheTeacherBack)
{
    // The first and last rows put new names on the numbers of 李明 and 张伟, while 王芳 keeps hers. That
    // makes 2 renames in 3 rows, so the warning names the first, says 2, and mostlyRenames is
    // true.
    const QList<NumberedRow> rows = numberedSheet(
        {{"姓名", "学号"}, {"郑新来", "2024030101"}, {"王芳", "2024030102"}, {"孙悦", "02024030103"}});
    const StudentImportPreview preview = StudentExcelService::previewImport(rows);
    EXPECT_EQ(preview.renameWarning(), "李明（学号 02024030101）将改名为「郑新来」等 2 人");
    EXPECT_TRUE(preview.mostlyRenames());
}

TEST_F(StudentRosterMatchTest, ABookIsReadFromTheClasssSheetWhereverItStands)
{
    addStudent("王芳", "2024001");
    const QString path = homePath() + "/年级名单.xlsx";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RowStudentCases::classSheetSecond({"姓名", "学号"}, {"{name}", "{number}"}));
    // Closed before the preview so that the whole workbook is on disk when it is read.
    file.close();
    const StudentImportPreview preview = StudentExcelService::previewFile(path);
    // The preview reports the sheet it picked, which need not be the first in the book.
    EXPECT_EQ(preview.sheet.sheetName, "3班");
    EXPECT_EQ(preview.rows, 1);
    // Imports the rows the preview holds, so what was shown is what gets written and the sheet is
    // not chosen a second time.
    EXPECT_EQ(StudentExcelService::importTable(preview.table.rows).summary(), "新增 0 人，更新 1 人");
}
