/*
 * Feeds CSV text and workbooks to the duty roster import and checks both what it tells the teacher
 * and which groups the store holds afterwards. The rule behind nearly all the tests is that an
 * import replaces every group or none, so many of them plant a group named 原组 first and look for
 * it after a refusal. Small helpers write the input into a temporary folder and turn a thrown
 * error into its message. Two parameterized suites run the same path over tables of cases, one for
 * whole lists and one for the ways a row can name a student.
 */
#include "CraftedWorkbook.h"
#include "DutyTestSupport.h"
#include "RowStudentCases.h"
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
        // The file is closed when this object goes out of scope, so the bytes are on disk before
        // the caller imports the path. Opening for writing empties an existing file, so reusing a
        // name replaces its content.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // The name is fixed, so a second call overwrites the first text, and a path kept from an
    // earlier call then leads to the new one.
    QString csv(const QString& text) { return file("roster.csv", text.toUtf8()); }

    // The marker "<imported>" cannot be mistaken for a refusal, so a comparison fails clearly when
    // a bad file is accepted. Errors of other types are not caught and fail the test.
    static QString failure(const QString& path)
    {
        try {
            DutyExcelService::importFile(path);
        } catch (const KivoraError& error) {
            return error.userMessage();
        }
        return "<imported>";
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
    // The number 2024001.0 is read as 2024001, also with a full-width point, and the space inside
    // 王 五 is ignored. Nobody has number 9999, so that row falls back on its name, 张三. He sits in
    // two groups and is counted in both, which gives 4 members from 3 students.
    const DutyExcelImportResult result = DutyExcelService::importFile(path);
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第1组", "张三", "李四"}, {"第2组", "王五", "张三"}}));
    EXPECT_EQ(result.summary(), "写入 2 个小组、4 名成员");

    // Names alone, without a number column.
    const DutyExcelImportResult byName = DutyExcelService::importFile(csv("小组,名字\n第9组,李四\n"));
    // The second import replaced both earlier groups and did not add to them.
    EXPECT_EQ(groupNames(), QList<QStringList>({{"第9组", "李四"}}));
    EXPECT_EQ(byName.groupsWritten, 1);
}

// The roster export opened as CSV and saved again by a spreadsheet program
// holds 学号 as number cells without their leading zeros: each still names
// its student, the two 刘洋 included.
TEST_F(DutyExcelImportTest, NumbersThatLostTheirLeadingZerosFindTheirStudents)
{
    const QString first = addStudent("刘洋", "0240304");
    const QString second = addStudent("刘洋", "0240317");
    // The second 刘洋 is listed first, so matching by name or by the order of creation would put the
    // two in each other's groups.
    const CraftedSheet sheet{"值日名册", craftedRow(1, {"小组", "学号", "姓名"}) +
                                             craftedRow(2, {"第1组", "#240317", "刘洋"}) +
                                             craftedRow(3, {"第2组", "#240304", "刘洋"})};
    const DutyExcelImportResult result =
        DutyExcelService::importFile(writtenFile(homePath() + "/resaved.xlsx", craftedWorkbook({sheet})));
    EXPECT_EQ(result.summary(), "写入 2 个小组、2 名成员");
    const QList<DutyGroup> groups = duty().listGroups();
    ASSERT_EQ(groups.size(), 2);
    // value(0) yields an empty member when the group has none, so a failed match shows as a wrong
    // id instead of an out-of-range access.
    EXPECT_EQ(duty().members(groups[0].localId).value(0).studentLocalId, second);
    EXPECT_EQ(duty().members(groups[1].localId).value(0).studentLocalId, first);
}

// A roster replaces every group, so one row it cannot read leaves all the
// groups as they were; the refusal names each such row by its sheet row.
TEST_F(DutyExcelImportTest, RowsThatCannotBeReadReplaceNothingAndAreNamed)
{
    // The number 01 belongs to one 张三 and 02 to the other, so the name alone is ambiguous while
    // either number is enough.
    const QString zhang = addStudent("张三", "01");
    addStudent("张三", "02");
    const QString li = addStudent("李四", "03");
    // This group is the witness: it has to be unchanged after the refusal.
    duty().replaceAllGroups({{"原组", {zhang, li}}});
    // Row 4 is blank: the rows after it keep the numbers the spreadsheet program shows.
    const QString path = csv("小组,学号,姓名\n"
                             ",03,\n"
                             "第1组,03,\n"
                             "\n"
                             ",01,\n"
                             "第1组,,张三\n"
                             "第1组,,王五\n"
                             "第1组,,\n"
                             "第1组,,李四\n"
                             "第2组,03,\n"
                             "第2组,02,\n"
                             "第2组,02,\n");
    // One of two 张三 put in a group twice is named with the number.
    EXPECT_EQ(failure(path),
              "有 6 行无法读取，现有值日小组没有改动。请改正后再导入：\n第2行：小组名为空\n"
              "第6行：姓名「张三」有重名，请填写学号\n第7行：找不到学生「王五」\n第8行：学号、姓名都为空\n"
              "第9行：李四 已在「第1组」中\n第12行：张三（02） 已在「第2组」中");
    EXPECT_EQ(groupNames(), QList<QStringList>({{"原组", "张三", "李四"}}));
}

// A script's workbook keeps formulas without their results: a group left to
// a formula would take the group above, a name the wrong reason.
TEST_F(DutyExcelImportTest, FormulasWithoutResultsAreNamed)
{
    const QStringList ids = addStudents(3);
    duty().replaceAllGroups({{"原组", {ids[0]}}});
    const QString reason = "：公式没有计算结果，请在表格程序中打开并保存后再导入";
    // In row 5 the number is a formula but the name s3 can be read, so that row is not refused.
    // Only rows 3 and 4, where the group or the sole name is missing its result, make up the count
    // of 2.
    const CraftedSheet mixed{"值日", craftedRow(1, {"小组", "学号", "姓名"}) +
                                         craftedRow(2, {"第1组", "", "s1"}) +
                                         craftedRow(3, {"=\"第\"&amp;2&amp;\"组\"", "", "s2"}) +
                                         craftedRow(4, {"第1组", "", "=VLOOKUP(B4,名单!A:B,2,0)"}) +
                                         craftedRow(5, {"第1组", "=A1", "s3"})};
    EXPECT_EQ(failure(writtenFile(homePath() + "/mixed.xlsx", craftedWorkbook({mixed}))),
              "有 2 行无法读取，现有值日小组没有改动。请改正后再导入：\n第3行「小组」" + reason +
                  "\n第4行「姓名」" + reason);
    // With no group read, the refusal still names the formulas.
    const CraftedSheet noGroup{"值日", craftedRow(1, {"小组", "学号", "姓名"}) +
                                           craftedRow(2, {"第1组", "", "无名"}) +
                                           craftedRow(3, {"第1组", "=A1", "=VLOOKUP(B3,名单!A:B,2,0)"})};
    // Row 3 has formulas in both its number and its name, and the message names just the first of
    // them, 学号.
    EXPECT_EQ(
        failure(writtenFile(homePath() + "/formulas.xlsx", craftedWorkbook({noGroup}))),
        "有 2 行无法读取，现有值日小组没有改动。请改正后再导入：\n第2行：找不到学生「无名」\n第3行「学号」" +
            reason);
    EXPECT_EQ(groupNames(), QList<QStringList>({{"原组", "s1"}}));
}

// Several names typed into one 姓名 cell, apart by any separator teachers type.
TEST_F(DutyExcelImportTest, NamesInOneCellSplitAtEverySeparator)
{
    addStudent("张伟", "1");
    addStudent("李四", "2");
    // The last entry, a comma with spaces around it, checks that a run of separators counts as one
    // and leaves no empty name between.
    for (const QString separator : {"、", "，", ",", "；", ";", " ", "\u3000", "\t", "\n", " , "}) {
        // The quotes keep commas and line breaks inside one CSV cell; without them those
        // separators would end the field or the row.
        const QString path = csv("小组,姓名\n第1组,\"张伟" + separator + "李四\"\n");
        EXPECT_EQ(messageOf([&] { DutyExcelService::importFile(path); }), "")
            << "separator «" << separator.toStdString() << "»";
        EXPECT_EQ(groupNames(), QList<QStringList>({{"第1组", "张伟", "李四"}}))
            << "separator «" << separator.toStdString() << "»";
    }
}

// Members are ordered by the role list and not by their rows: 组长, then 扫地, then 擦黑板. Those without
// a role follow in file order, so s1 and s3 come last. A note in brackets, as in 组长（负责）, does not
// stop the role from being recognised.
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

// The bad names start on sheet row 3, so 无名0 is row 3 and 无名7 is row 10. One heading, eight rows
// and the closing count of the other 2 make ten lines.
TEST_F(DutyExcelImportTest, TheRefusalListsEightRowsAndCountsTheRest)
{
    addStudents(1);
    QString text = "小组,姓名\n第1组,s1\n";
    for (int i = 0; i < 10; ++i) {
        text += QStringLiteral("第1组,无名%1\n").arg(i);
    }
    const QStringList lines = failure(csv(text)).split('\n');
    // Stops the test here if the count is off, since the lines below are reached by fixed index.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "有 10 行无法读取，现有值日小组没有改动。请改正后再导入：");
    EXPECT_EQ(lines[1], "第3行：找不到学生「无名0」");
    EXPECT_EQ(lines[8], "第10行：找不到学生「无名7」");
    EXPECT_EQ(lines[9], "…其余 2 行略");
}

TEST_F(DutyExcelImportTest, WholeFileProblemsLeaveTheGroupsAsTheyWere)
{
    const QStringList ids = addStudents(2);
    duty().replaceAllGroups({{"原组", {ids[0], ids[1]}}});
    const QList<QStringList> before = groupNames();
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0');
    const QByteArray workbook = ExcelIO::writeXLSX("值日名册", {{"小组", "姓名"}, {"新组", "s1"}});

    // The file is called .xlsx and is still reported as an old .xls, so its content decides and
    // not its extension.
    EXPECT_TRUE(failure(file("old.xlsx", ole)).startsWith("这是旧版 Excel（.xls）"));
    EXPECT_EQ(failure(csv("姓名,学号\ns1,001\n")), "表头需包含「小组」，以及「学号」或「姓名」。请先下载模板。");
    EXPECT_EQ(failure(csv("小组,姓名\n")), "没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。");
    EXPECT_EQ(groupNames(), before);

    // A failure inside the store's write undoes the whole replacement.
    db().execute("CREATE TEMP TRIGGER fail_member BEFORE INSERT ON duty_members "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Only the fact of a refusal is checked, not its wording. The trigger is temporary and so
    // exists on one SQLite connection; it works because the store writes through the same one. It
    // fires on a member insert, when the replacement is already under way, so the old groups
    // survive only if everything is rolled back.
    EXPECT_NE(failure(file("named.xls", workbook)), "<imported>");
    EXPECT_EQ(groupNames(), before);
    // Must go before the next import, which would otherwise be aborted as well.
    db().execute("DROP TRIGGER fail_member");

    // A workbook named .xls is still read as a workbook.
    EXPECT_EQ(DutyExcelService::importFile(file("named.xls", workbook)).summary(), "写入 1 个小组、1 名成员");

    // A class without students.
    ClassStore::shared().switchTo(addClass("空班"));
    // The same bytes were imported just above, so the only cause left for this refusal is the
    // class having no students.
    EXPECT_EQ(failure(file("named.xlsx", workbook)), "请先在「学生管理」添加学生");
}

namespace {

// A duty list as teachers type it.
struct DutyListCase {
    const char* name;
    QString csv;
    // The summary, or the refusal.
    QString outcome;
    // The groups expected afterwards, each a title followed by its members. In a refused case this
    // is the planted 原组.
    QList<QStringList> groups;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DutyListCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const DutyListCase& list, std::ostream* os)
{
    *os << list.name;
}

// Inherits the file helpers, so each case goes through the same CSV path as the single tests
// above.
class DutyListImportTest : public DutyExcelImportTest, public ::testing::WithParamInterface<DutyListCase> {};

TEST_P(DutyListImportTest, ReadsTheGroupsAsTheTeacherWroteThem)
{
    const DutyListCase& list = GetParam();
    QStringList ids;
    for (const char* name : {"张伟", "欧阳晓晓", "李四", "王五", "赵六"}) {
        // The size is read before the student is appended, so 张伟 gets number 1 and 赵六 number 5.
        // The case that mixes number 1 with an unknown number relies on this.
        ids << addStudent(QString::fromUtf8(name), QString::number(ids.size() + 1));
    }
    duty().replaceAllGroups({{"原组", {ids[0]}}});
    // Stays empty when the import throws. The refusal is compared in that case, so one expected
    // text serves both results.
    QString summary;
    const QString refusal =
        messageOf([&] { summary = DutyExcelService::importFile(csv(list.csv)).summary(); });
    EXPECT_EQ(refusal.isEmpty() ? summary : refusal, list.outcome);
    EXPECT_EQ(groupNames(), list.groups);
}

// One bad row is enough to refuse a list: in the case with number 00000099 the row above it is
// fine, yet nothing is written. The group name of 51 characters is one over the limit of 50. In
// the two-page list the page line, the repeated header and the total are passed over silently,
// being neither members nor errors, which leaves 2 groups with 2 members.
INSTANTIATE_TEST_SUITE_P(
    TeachersLists, DutyListImportTest,
    ::testing::Values(
        DutyListCase{"names apart by spaces, 、, commas and line breaks in one cell",
                     "小组,姓名\n第1组,\"张伟 欧阳晓晓、李四，王五\n赵六\"\n",
                     "写入 1 个小组、5 名成员",
                     {{"第1组", "张伟", "欧阳晓晓", "李四", "王五", "赵六"}}},
        DutyListCase{"a group named on its first row only",
                     "小组,姓名\n第1组,张伟\n,李四\n第2组,王五\n,赵六\n",
                     "写入 2 个小组、4 名成员",
                     {{"第1组", "张伟", "李四"}, {"第2组", "王五", "赵六"}}},
        DutyListCase{"rows that cannot be read replace nothing",
                     "小组,姓名\n第1组,张伟\n第2组,李四\n第3组,无名\n第3组,\"王五 查无此人\"\n",
                     "有 2 行无法读取，现有值日小组没有改动。请改正后再导入：\n第4行：找不到学生「无名」\n"
                     "第5行：找不到学生「查无此人」",
                     {{"原组", "张伟"}}},
        DutyListCase{"another class's list: no name is in this class",
                     "小组,姓名\n第1组,钱七\n第1组,孙八\n第2组,吴十\n",
                     "有 3 行无法读取，现有值日小组没有改动。请改正后再导入：\n第2行：找不到学生「钱七」\n"
                     "第3行：找不到学生「孙八」\n第4行：找不到学生「吴十」",
                     {{"原组", "张伟"}}},
        DutyListCase{"a list whose every row fails in its own way",
                     "小组,学号,姓名\n,,李四\n第1组,2023001,\n第1组,,无名\n第2组,,\n",
                     "有 4 行无法读取，现有值日小组没有改动。请改正后再导入：\n第2行：小组名为空\n"
                     "第3行：找不到学号「2023001」\n第4行：找不到学生「无名」\n第5行：学号、姓名都为空",
                     {{"原组", "张伟"}}},
        DutyListCase{"a list of its header only",
                     "小组,学号,姓名\n",
                     "没有读到有效名册行。请使用带「小组 / 学号或姓名」的模板。",
                     {{"原组", "张伟"}}},
        DutyListCase{"a number nobody has, without a name",
                     "小组,学号,姓名\n第1组,1,\n第1组,00000099,\n",
                     "有 1 行无法读取，现有值日小组没有改动。请改正后再导入：\n第3行：找不到学号「00000099」",
                     {{"原组", "张伟"}}},
        DutyListCase{
            "a group name too long to store",
            "小组,姓名\n" + QString(51, QChar(u'组')) + ",张伟\n第2组,李四\n",
            "有 1 行无法读取，现有值日小组没有改动。请改正后再导入：\n第2行「小组」：超过 50 字，未导入",
            {{"原组", "张伟"}}},
        DutyListCase{"a list printed on two pages",
                     "小组,姓名\n第1组,张伟\n第1页/共2页\n小组,姓名\n第2组,李四\n合计：2人\n",
                     "写入 2 个小组、2 名成员",
                     {{"第1组", "张伟"}, {"第2组", "李四"}}}));

} // namespace

// The rows every import reads alike, through the duty roster import: the
// case's row is 第1组's, the row under it 第2组's.
class DutyRowStudentsTest : public DutyExcelImportTest,
                            public ::testing::WithParamInterface<RowStudentCases::Case> {};

TEST_P(DutyRowStudentsTest, AMemberIsOnlyTheStudentTheRowMeans)
{
    const RowStudentCases::Case& c = GetParam();
    // Turns the ids the store returns into the names the shared cases use, so that two students of
    // one name can still be told apart in the comparison.
    QHash<QString, QString> names; // local id → name
    for (const auto& [name, number] : RowStudentCases::classStudents(c)) {
        names.insert(addStudent(name, number), RowStudentCases::shownName(c, name, number));
    }
    const auto [name, number] = RowStudentCases::readRow(c);
    const QString path = csv(QStringLiteral("小组,学号,姓名\n第1组,%1,%2\n第2组,%3,%4\n")
                                 .arg(c.number, c.studentName, number, name));
    // Left at its defaults where the preview throws, so the count and the guess line then hold
    // nothing.
    RowStudentCases::Outcome outcome;
    // One of the two joined parts is always empty. After a successful import there is no message
    // and the lambda has put the summary in told; after a throw told is still empty and the
    // message is kept.
    outcome.told = messageOf([&] {
                       const DutyImportPreview preview = DutyExcelService::previewFile(path);
                       outcome.counted = preview.members;
                       outcome.guessLine = preview.guesses.line();
                       outcome.told = DutyExcelService::importFile(path).summary();
                   }) +
                   outcome.told;
    // Only 第1组 is collected, because the row under test is the one written there. An id that
    // belongs to none of the case's students would appear as an empty name.
    for (const DutyGroup& group : duty().listGroups()) {
        for (const DutyMember& member : duty().members(group.localId)) {
            if (group.title == "第1组") {
                outcome.written.append(names.value(member.studentLocalId));
            }
        }
    }
    RowStudentCases::expectReadAlike(c, outcome,
                                     {"找不到学生「{cell}」", "姓名「{cell}」有重名，请填写学号"});
}

INSTANTIATE_TEST_SUITE_P(RowsEveryImportReadsAlike, DutyRowStudentsTest, RowStudentCases::cases());

TEST_F(DutyExcelImportTest, ABookIsReadFromTheClasssSheetWhereverItStands)
{
    addStudent("王芳", "2024001");
    addStudent("李明", "2024002");
    const QString path =
        file("年级值日.xlsx",
             RowStudentCases::classSheetSecond({"小组", "学号", "姓名"}, {"第1组", "{number}", "{name}"}));
    // The preview and the import are checked separately because both have to settle on the same
    // sheet; otherwise a teacher would confirm one roster and get another.
    EXPECT_EQ(DutyExcelService::previewFile(path).sheet.sheetName, "3班");
    EXPECT_EQ(DutyExcelService::importFile(path).summary(), "写入 1 个小组、1 名成员");
    EXPECT_EQ(groupNames(), (QList<QStringList>{{"第1组", "王芳"}}));
}
