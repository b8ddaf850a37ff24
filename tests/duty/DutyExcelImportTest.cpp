#include "DutyTestSupport.h"
#include "duty/DutyExcelService.h"
#include "platform/AppPaths.h"
#include "spreadsheet/ExcelIO.h"

#include <QFile>

class DutyExcelImportTest : public DutyFixture {
protected:
    // Writes `bytes` under `name` in a folder of the test's home.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = AppPaths::temporaryDirectory() + "/in-" + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    QString csv(const QString& text) { return file("roster.csv", text.toUtf8()); }

    static QString failure(const QString& path)
    {
        try {
            DutyExcelService::importFile(path);
        } catch (const KivoraError& error) {
            return error.userMessage();
        }
        return "<imported>";
    }

    static QStringList reasons(const DutyExcelImportResult& result)
    {
        QStringList texts;
        for (const auto& skipped : result.skipped) {
            texts << QStringLiteral("%1:%2").arg(skipped.row).arg(skipped.reason);
        }
        return texts;
    }
};

TEST_F(DutyExcelImportTest, HeadersAndStudentsAreFoundTheWaysTeachersTypeThem)
{
    addStudent("张三", "2024001");
    addStudent("李四", "2024002");
    addStudent("王五", "2024003");
    // A title row above the header; 学 号* with a zero-width space; number and name spellings.
    const QString path = csv(QString::fromUtf8("高一3班值日表\n"
                                               "组名,学\u200B 号*,学生姓名,岗位\n"
                                               "第1组,2024001.0,,\n"
                                               "第1组,2024002．0,,\n"
                                               "第2组,,王 五,\n"
                                               "第2组,9999,张三,\n"));
    const DutyExcelImportResult result = DutyExcelService::importFile(path);
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第1组", "张三", "李四"}, {"第2组", "王五", "张三"}}));
    EXPECT_EQ(result.groupsWritten, 2);
    EXPECT_EQ(result.membersWritten, 4);
    EXPECT_TRUE(result.skipped.isEmpty());
    EXPECT_EQ(result.summary(), "写入 2 个小组、4 名成员");

    // Names alone, without a number column.
    const DutyExcelImportResult byName = DutyExcelService::importFile(csv("小组,名字\n第9组,李四\n"));
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第9组", "李四"}}));
    EXPECT_EQ(byName.groupsWritten, 1);
}

TEST_F(DutyExcelImportTest, RowsThatNameNobodyAreSkippedWithTheirSheetRowNumber)
{
    addStudent("张三", "01");
    addStudent("张三", "02");
    addStudent("李四", "03");
    // Row 3 is blank: the rows after it keep the numbers the spreadsheet program shows.
    const QString path = csv("小组,学号,姓名\n"
                             "第1组,03,\n"
                             "\n"
                             ",01,\n"
                             "第1组,,张三\n"
                             "第1组,,王五\n"
                             "第1组,,\n"
                             "第1组,,李四\n"
                             "第2组,03,\n");
    const DutyExcelImportResult result = DutyExcelService::importFile(path);
    EXPECT_EQ(reasons(result), QStringList({"4:小组名为空", "5:姓名「张三」有重名，请填写学号", "6:找不到学生「王五」",
                                            "7:学号、姓名都为空", "8:李四 已在「第1组」中"}));
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第1组", "李四"}, {"第2组", "李四"}}));
}

TEST_F(DutyExcelImportTest, RolesSetEachMembersPlaceInTheGroup)
{
    const QStringList ids = addStudents(5);
    const QString path = csv("小组,姓名,岗位\n"
                             "第1组,s1,\n"
                             "第1组,s2,擦黑板\n"
                             "第1组,s3,\n"
                             "第1组,s4,扫地\n"
                             "第1组,s5,组长（负责）\n");
    DutyExcelService::importFile(path);
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第1组", "s5", "s4", "s2", "s1", "s3"}}));
}

TEST_F(DutyExcelImportTest, SummaryListsEightSkippedRowsAndCountsTheRest)
{
    addStudents(1);
    QString text = "小组,姓名\n第1组,s1\n";
    for (int i = 0; i < 10; ++i) {
        text += QStringLiteral("第1组,无名%1\n").arg(i);
    }
    const DutyExcelImportResult result = DutyExcelService::importFile(csv(text));
    const QStringList lines = result.summary().split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "写入 1 个小组、1 名成员");
    EXPECT_EQ(lines[1], "跳过 10 行：");
    EXPECT_EQ(lines[2], "第3行：找不到学生「无名0」");
    EXPECT_EQ(lines[9], "第10行：找不到学生「无名7」");
    EXPECT_EQ(lines[10], "…其余 2 行略");
}

TEST_F(DutyExcelImportTest, WholeFileProblemsLeaveTheGroupsAsTheyWere)
{
    const QStringList ids = addStudents(2);
    duty().replaceAllGroups({{"原组", {ids[0], ids[1]}}});
    const QList<QStringList> before = groupNames();
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0');
    const QByteArray workbook = ExcelIO::writeXLSX("值日名册", {{"小组", "姓名"}, {"新组", "s1"}});

    EXPECT_TRUE(failure(file("old.xlsx", ole)).startsWith("这是旧版 Excel（.xls）"));
    EXPECT_EQ(failure(csv("姓名,学号\ns1,001\n")), "表头需包含「小组」，以及「学号」或「姓名」。请先下载模板。");
    EXPECT_EQ(failure(csv("小组,姓名\n第1组,无名\n,s1\n")),
              "没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。");
    EXPECT_EQ(groupNames(), before);

    // A failure inside the store's write undoes the whole replacement.
    db().execute("CREATE TEMP TRIGGER fail_member BEFORE INSERT ON duty_members "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_NE(failure(file("named.xls", workbook)), "<imported>");
    EXPECT_EQ(groupNames(), before);
    db().execute("DROP TRIGGER fail_member");

    // A workbook named .xls is still read as a workbook.
    EXPECT_EQ(DutyExcelService::importFile(file("named.xls", workbook)).summary(), "写入 1 个小组、1 名成员");

    // A class without students.
    ClassStore::shared().switchTo(addClass("空班"));
    EXPECT_EQ(failure(file("named.xlsx", workbook)), "请先在「学生管理」添加学生");
}
