/*
 * Checks the ways a duty roster leaves the app: plain text, page images and a workbook. Texts are
 * compared whole, pages mostly through the blocks they are drawn from, and the workbook by
 * unpacking it with Python, so that the app's own reader cannot hide a mistake of its writer. One
 * test then imports the exported workbook again and expects the same groups back. The dates in the
 * expected texts rest on the fixture's day, Wednesday 2025-03-05.
 */
#include "DutyTestSupport.h"
#include "ExternalTool.h"
#include "duty/DutyExcelService.h"
#include "duty/DutyExport.h"
#include "duty/DutyExportError.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "storage/SchoolClass.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

using Kind = ExportPageBlock::Kind;

// The sheet's rows as Python's zipfile and xml modules read them, each cell
// put in its column by its reference, empty rows kept.
QList<QStringList> readBack(const QString& path)
{
    // The sheet's name is printed first, so index 0 of the result is the name and index n is sheet
    // row n. Text is taken from t elements inside a cell, so a number cell or a shared string
    // would read as empty. Columns are worked out from one letter, which covers A to Z, and a "|"
    // inside a cell would split it in two.
    const QString script = R"(
import sys, re, zipfile, xml.dom.minidom as m
z = zipfile.ZipFile(sys.argv[1])
book = m.parseString(z.read('xl/workbook.xml'))
print('#' + book.getElementsByTagName('sheet')[0].getAttribute('name'))
d = m.parseString(z.read('xl/worksheets/sheet1.xml'))
rows = {}
for row in d.getElementsByTagName('row'):
    cells = {}
    for c in row.getElementsByTagName('c'):
        col = ord(re.match('[A-Z]', c.getAttribute('r')).group(0)) - 65
        cells[col] = ''.join(t.firstChild.data if t.firstChild else '' for t in c.getElementsByTagName('t'))
    rows[int(row.getAttribute('r'))] = [cells.get(i, '') for i in range(max(cells) + 1)] if cells else []
for r in range(1, max(rows) + 1):
    print('|'.join(rows.get(r, [])))
)";
    const ToolResult result = runTool("python3", {"-c", script, path});
    // A function that returns a value cannot use ASSERT, so a failed script is recorded here and
    // the caller's check of the row count stops the test.
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(result.output).split('\n')) {
        rows << (line.isEmpty() ? QStringList() : line.split('|'));
    }
    // The last print ends with a newline, which leaves one empty entry after the split. Only that
    // one is dropped; empty rows inside the sheet stay, so the indexes remain right.
    if (!rows.isEmpty() && rows.last().isEmpty()) {
        rows.removeLast();
    }
    return rows;
}

// Keeps the blocks in page order, so a test can find a given day by its index.
QStringList blockTexts(const QList<ExportPageBlock>& blocks, Kind kind)
{
    QStringList texts;
    for (const ExportPageBlock& block : blocks) {
        if (block.kind == kind) {
            texts << block.text;
        }
    }
    return texts;
}

} // namespace

class DutyExportTest : public DutyFixture {
protected:
    void nameClass(const QString& name)
    {
        // The whole record is loaded and saved back with only the name changed, so the other
        // fields keep their values.
        SchoolClass current = *ClassStore::shared().load(classId);
        current.name = name;
        ClassStore::shared().save(current);
    }

    // Roles 组长 and 扫地 only.
    void keepTwoRoles()
    {
        // With two roles left, a group of two has exactly one role for each member, which keeps
        // the expected texts short.
        for (const DutyRole& role : duty().listRoles()) {
            if (role.title != "组长" && role.title != "扫地") {
                duty().deleteRole(role.localId);
            }
        }
    }

    // Titles come from the position, 第1组 for index 0. An inner empty list makes a group without
    // members, and whatever groups existed before are replaced.
    void groups(const QList<QStringList>& members)
    {
        QList<DutyStore::ImportedGroup> imported;
        for (qsizetype i = 0; i < members.size(); ++i) {
            imported.append({QStringLiteral("第%1组").arg(i + 1), members[i]});
        }
        duty().replaceAllGroups(imported);
    }

    void setMode(DutyScheduleMode mode) { duty().setScheduleMode(mode); }

    static QStringList exportedFiles() { return QDir(AppPaths::temporaryDirectory()).entryList(QDir::Files); }

    // Returns a marker when nothing is thrown, so an export that wrongly succeeds cannot match an
    // expected refusal.
    template <typename Operation> static QString failure(Operation operation)
    {
        try {
            operation();
        } catch (const KivoraError& error) {
            return error.userMessage();
        }
        return QStringLiteral("<no error>");
    }
};

TEST_F(DutyExportTest, TodayTextNamesTheClassTheDayTheRuleAndEachSlot)
{
    nameClass("高一3班");
    keepTwoRoles();
    groups({{addStudent("张三", "01"), addStudent("李四", "02")}});
    // Roles go to members by their order in the group, so 张三, listed first, is 组长.
    EXPECT_EQ(DutyExport::textToday(), "【今日值日】高一3班\n2025-03-05\n规则：整组轮班\n\n第1组\n组长：张三\n扫地：李四");

    // A class without a name prints its display name; a current class without its row "本班".
    db().execute("UPDATE school_classes SET name = '' WHERE local_id = ?", {SQLiteValue::text(classId)});
    EXPECT_TRUE(DutyExport::textToday().startsWith("【今日值日】未命名班级\n"));
    UserDefaults::standard().setValue("kivora.current_class_id", "no-such-class");
    // One group without members is enough to get past the refusal for having no groups, so the
    // title line can be checked.
    duty().replaceAllGroups({{"第1组", {}}});
    EXPECT_TRUE(DutyExport::textToday().startsWith("【今日值日】本班\n")) << DutyExport::textToday().toStdString();
}

// Two 刘洋 in the class: each slot says which one sweeps.
TEST_F(DutyExportTest, TodayTextTellsTwoStudentsOfOneNameApart)
{
    nameClass("高一3班");
    keepTwoRoles();
    // The second group is not on duty today, so the text has to end after 第1组.
    groups({{addStudent("刘洋", "2024004"), addStudent("刘洋", "2024017")}, {addStudent("王芳", "2024002")}});
    EXPECT_EQ(DutyExport::textToday(),
              "【今日值日】高一3班\n2025-03-"
              "05\n规则：整组轮班\n\n第1组\n组长：刘洋（2024004）\n扫地：刘洋（2024017）");
    // The banner on the home screen has to tell them apart too, not just the exported text.
    EXPECT_TRUE(DutyStore::shared().bannerSubtitle().contains("刘洋（2024004）"))
        << DutyStore::shared().bannerSubtitle().toStdString();
}

TEST_F(DutyExportTest, NothingToExportFailsBeforeAnyFileIsMade)
{
    const QString noGroups = "还没有值日小组，请先在「管理」里建组";
    // Students alone are not enough: all four exports ask for a group first.
    addStudents(3);
    EXPECT_EQ(failure([] { DutyExport::textToday(); }), noGroups);
    EXPECT_EQ(failure([] { DutyExport::todayImageURLs(); }), noGroups);
    EXPECT_EQ(failure([] { DutyExport::weekImageURLs(); }), noGroups);
    EXPECT_EQ(failure([] { DutyExport::rosterExcelURL(); }), noGroups);
    // Looks at the folder itself, since an export could refuse and still leave a file behind.
    EXPECT_EQ(exportedFiles(), QStringList());

    // Weekday mode on a Saturday: no roster today, but the week still has its five days.
    duty().autoSplit(3, 0);
    setMode(DutyScheduleMode::Weekday);
    // 2025-03-08 is a Saturday, and the weekday mode assigns no group to it.
    Clock::setFixed(QDateTime(QDate(2025, 3, 8), QTime(9, 0)));
    const QString emptyToday = "今天没有值日安排（例如周末按周固定不排）";
    EXPECT_EQ(failure([] { DutyExport::textToday(); }), emptyToday);
    EXPECT_EQ(failure([] { DutyExport::todayImageURLs(); }), emptyToday);
    EXPECT_EQ(exportedFiles(), QStringList());
    EXPECT_EQ(DutyExport::weekImageURLs().size(), 1);
}

TEST_F(DutyExportTest, TodayPageIsOneUnmarkedPageInTheDutyStyle)
{
    nameClass("高一3班");
    keepTwoRoles();
    groups({{addStudent("张三", "01"), addStudent("李四", "02")}});
    // Settings, rosters, class name and day are all passed in, so the page's wording can be
    // checked before any image is drawn.
    const QList<ExportPageBlock> blocks =
        DutyExport::todayBlocks(duty().settings(), duty().rosters(today), "高一3班", today);
    EXPECT_EQ(blockTexts(blocks, Kind::Title), QStringList({"今日值日"}));
    EXPECT_EQ(blockTexts(blocks, Kind::Meta),
              QStringList({"高一3班  ·  2025-03-05", "整组轮班 · 今天一组、明天下一组，组内再分岗位"}));
    EXPECT_EQ(blockTexts(blocks, Kind::Heading), QStringList({"第1组"}));
    // Role and name stand apart by two full-width spaces.
    EXPECT_EQ(blockTexts(blocks, Kind::Line), QStringList({"组长\u3000\u3000张三", "扫地\u3000\u3000李四"}));

    const QStringList files = DutyExport::todayImageURLs();
    // Comes before the first access to the list, which would be out of range if no page had been
    // made.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "今日值日_2025-03-05.jpg");
    const QImage page(files[0]);
    EXPECT_EQ(page.size(), QSize(1440, 1040));
    // Sampled one pixel in from the left edge. JPEG compression shifts colours slightly, hence the
    // tolerance of 3.
    EXPECT_NEAR(page.pixelColor(1, 500).red(), 0xC2, 3) << "the accent bar";
    // Only the owner may read or write the file, which shows students' names.
    EXPECT_EQ(KivoraTest::fileMode(files[0]), 0600);
}

TEST_F(DutyExportTest, WeekPagesListEachDayInTheModesWording)
{
    keepTwoRoles();
    const QStringList ids = {addStudent("张三", "01"), addStudent("李四", "02"), addStudent("王五", "03"),
                             addStudent("赵六", "04")};
    groups({{ids[0], ids[1]}, {ids[2], ids[3]}});
    QList<ExportPageBlock> blocks = DutyExport::weekBlocks(duty().settings(), "高一3班", today);
    EXPECT_EQ(blockTexts(blocks, Kind::Heading),
              QStringList({"周一 3/3", "周二 3/4", "周三 3/5", "周四 3/6", "周五 3/7", "周六 3/8", "周日 3/9"}));
    // One group a day gives one line a day. The week starts on Monday 3/3, so index 2 is
    // Wednesday, and 第1组 starts on that day and not on Monday.
    EXPECT_EQ(blockTexts(blocks, Kind::Line).at(2), "第1组  组长张三、扫地李四") << "Wednesday is the first day";

    setMode(DutyScheduleMode::WithinGroup);
    blocks = DutyExport::weekBlocks(duty().settings(), "高一3班", today);
    // In this mode both groups work every day, so there are two lines a day and Wednesday begins
    // at index 2 × 2 = 4. The group is followed by a colon here, not by two spaces.
    EXPECT_EQ(blockTexts(blocks, Kind::Line).at(4), "第1组：组长张三、扫地李四");

    setMode(DutyScheduleMode::Weekday);
    blocks = DutyExport::weekBlocks(duty().settings(), "高一3班", today);
    // The weekend drops out in this mode, leaving Monday to Friday.
    EXPECT_EQ(blockTexts(blocks, Kind::Heading).size(), 5);
    EXPECT_EQ(blockTexts(blocks, Kind::Meta), QStringList({"高一3班  ·  按周固定", "周一到周五各对应一组，周末一般不排"}));

    // Twelve groups every day spill onto numbered pages.
    const QStringList many = addStudents(24);
    QList<QStringList> twelve;
    for (int i = 0; i < 12; ++i) {
        // Pairs neighbours: the first group gets students 0 and 1, the twelfth 22 and 23.
        twelve << QStringList{many[2 * i], many[2 * i + 1]};
    }
    groups(twelve);
    setMode(DutyScheduleMode::WithinGroup);
    const QStringList files = DutyExport::weekImageURLs();
    // Only a minimum is asked for, because the exact number of pages depends on how the lines are
    // laid out. Two are needed for the names checked below.
    ASSERT_GE(files.size(), 2);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), "本周值日_2025-03-05_1.jpg");
    EXPECT_EQ(QFileInfo(files[1]).fileName(), "本周值日_2025-03-05_2.jpg");
}

TEST_F(DutyExportTest, RosterWorkbookReadsBackAndImportsToTheSameGroups)
{
    nameClass("高一3班");
    const QStringList ids = {addStudent("张三", "01"), addStudent("李四", "02"), addStudent("王五", "03"),
                             addStudent("赵六", "04"), addStudent("钱七", "05"), addStudent("孙八", "06")};
    const QString gone = addStudent("周九", "07");
    // Covers a full group with more members than roles, an empty group and a group of one.
    groups({{ids[0], ids[1], ids[2], ids[3], ids[4], gone}, {}, {ids[5]}});
    // The student is marked deleted only after joining, so the group still holds a member whose
    // name can no longer be shown.
    db().execute("UPDATE students SET deleted_at = 1 WHERE local_id = ?", {SQLiteValue::text(gone)});

    const QString path = DutyExport::rosterExcelURL();
    EXPECT_EQ(QFileInfo(path).fileName(), "值日名册_2025-03-05.xlsx");
    const QList<QStringList> rows = readBack(path);
    // The sheet's name plus 13 rows: three lines about the class, a blank one, the header, six
    // members of 第1组, one line for the empty group and one for 第3组.
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[0], QStringList({"#值日名册"}));
    EXPECT_EQ(rows[1], QStringList({"班级", "高一3班"}));
    EXPECT_EQ(rows[2], QStringList({"排班方式", "整组轮班"}));
    EXPECT_EQ(rows[3], QStringList({"说明", "今天一组、明天下一组，组内再分岗位"}));
    EXPECT_EQ(rows[4], QStringList());
    EXPECT_EQ(rows[5], QStringList({"小组", "学号", "姓名", "岗位（按组内顺序轮）"}));
    EXPECT_EQ(rows[6], QStringList({"第1组", "01", "张三", "组长"}));
    // The fifth member comes after the last role and is listed as a reserve.
    EXPECT_EQ(rows[10], QStringList({"第1组", "05", "钱七", "轮换候补"}));
    EXPECT_EQ(rows[11], QStringList({"第1组", "", "未知", "轮换候补"}));
    // Only the first three columns are compared; what the role column holds for an empty group is
    // left open.
    EXPECT_EQ(rows[12].mid(0, 3), QStringList({"第2组", "", "（空组）"}));
    EXPECT_EQ(rows[13], QStringList({"第3组", "06", "孙八", "组长"}));

    // Importing it gives back the groups, their order and the members' order;
    // the removed student, 未知, is passed over.
    groups({{ids[5]}});
    // The groups were changed just before, so the result can only come from the file. The line for
    // the empty 第2组 has to bring the group back without making a member of the text （空组）.
    const DutyExcelImportResult result = DutyExcelService::importFile(path);
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第1组", "张三", "李四", "王五", "赵六", "钱七"},
                                                {"第2组"},
                                                {"第3组", "孙八"}}));
    // Five members in 第1组 and one in 第3组; the empty group counts among the three.
    EXPECT_EQ(result.summary(), "写入 3 个小组、6 名成员");
}

TEST_F(DutyExportTest, TemplateHoldsTheHeaderAndFiveSampleRows)
{
    const QString path = DutyExcelService::templateFile();
    EXPECT_EQ(QFileInfo(path).fileName(), "值日名册导入模板.xlsx");
    const QList<QStringList> rows = readBack(path);
    // The sheet's name, the header and five samples.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[1], DutyExcelService::headers());
    EXPECT_EQ(rows[3], QStringList({"第1组", "2024002", "李四", "扫地"}));
    EXPECT_EQ(rows[6], QStringList({"第2组", "2024005", "钱七", "扫地"}));

    // Imported unchanged into a class whose first numbers are other students',
    // its sample rows make no group.
    int number = 2024001;
    // Hands 2024001 to 2024005 to students with other names. The sample row for 李四 carries
    // 2024002, which is 李明's here, so an import that went by the number alone would put him in a
    // group.
    for (const QString& name : QStringList{"王芳", "李明", "孙悦", "周杰", "吴磊"}) {
        addStudent(name, QString::number(number++));
    }
    const QString refusal = messageOf([&] { DutyExcelService::importFile(path); });
    EXPECT_TRUE(
        refusal.startsWith("没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。\n跳过 5 行：\n"))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("模板示例行，未导入"));
    // The class had no groups before, so any group here would have come from the samples.
    EXPECT_EQ(groupNames(), QList<QStringList>());
}
