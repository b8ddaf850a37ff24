/*
 * Tests the class's mistake reports: the workbook with its statistics, the sheet of details, the
 * text summary and the student ranking. Records come from named and students from roster, and no
 * record is saved to a store first. Some tests export a real file and read it back through Python,
 * so the check does not depend on the code that wrote it; others compare the rows before they are
 * written.
 */
#include "ExternalTool.h"
#include "MistakeTestSupport.h"
#include "mistakes/MistakeExcelService.h"
#include "mistakes/MistakeStats.h"

#include <QFileInfo>

namespace {

// The cells of the first sheet as rows, read by Python's zipfile and xml modules.
QList<QStringList> readBack(const QString& path)
{
    // Only text elements are read, so a cell holding its value as a plain number would come back
    // empty. Cells are joined with "|", so no cell under test may contain that sign.
    const QString script = R"(
import sys, zipfile, xml.dom.minidom as m
z = zipfile.ZipFile(sys.argv[1])
d = m.parseString(z.read('xl/worksheets/sheet1.xml'))
for row in d.getElementsByTagName('row'):
    cells = [''.join(t.firstChild.data if t.firstChild else '' for t in c.getElementsByTagName('t')) for c in row.getElementsByTagName('c')]
    print('|'.join(cells))
)";
    const ToolResult result = runTool("python3", {"-c", script, path});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    QList<QStringList> rows;
    // A row that prints as an empty line is dropped, so positions in the result count only the
    // remaining rows.
    for (const QString& line : QString::fromUtf8(result.output).split('\n', Qt::SkipEmptyParts)) {
        rows << line.split('|');
    }
    return rows;
}

// students is a comma-separated list of local ids, and nullopt stands for a mistake of the whole
// class. Any masteredAt value marks the record as mastered; 1 is merely a value that is present.
MistakeRecord named(const std::optional<QString>& students, const QString& subject, bool mastered = false)
{
    MistakeRecord r;
    r.title = "题";
    r.occurDate = "2024-03-01";
    r.subject = Subject(subject);
    r.studentLocalId = students;
    r.masteredAt = mastered ? std::optional<qint64>(1) : std::nullopt;
    return r;
}

} // namespace

class MistakeReportTest : public MistakeFixture {
protected:
    QHash<QString, StudentListItem> roster()
    {
        QHash<QString, StudentListItem> students;
        for (const auto& [id, name, no] : {std::tuple{"a", "张三", "01"}, {"b", "李四", "02"}}) {
            StudentListItem s;
            s.localId = id;
            s.name = name;
            s.studentNo = no;
            students.insert(id, s);
        }
        return students;
    }
};

TEST_F(MistakeReportTest, EmptyPeriodStillHasEverySection)
{
    const QString report = MistakeExcelService::exportReport({}, roster(), "近 30 天", "全班");
    EXPECT_EQ(QFileInfo(report).fileName(), "错题报表_全班_2024-03-05.xlsx");
    EXPECT_EQ(fileMode(report), 0600);
    const QList<QStringList> rows = readBack(report);
    const qsizetype overview = rows.indexOf(QStringList({"总题数", "待订正", "已掌握", "掌握率", "涉及学生", "全班共性"}));
    ASSERT_GE(overview, 0);
    EXPECT_EQ(rows.at(overview + 1), QStringList({"0", "0", "0", "0%", "0", "0"}));
    EXPECT_EQ(rows.count(QStringList({"按错因"})), 1);
    const qsizetype causes = rows.indexOf(QStringList({"按错因"}));
    // Two rows below the section title, as the column headings come between. A cause without
    // mistakes still gets its row of zeros.
    EXPECT_EQ(rows.at(causes + 2), QStringList({"计算", "0", "0", "0", "0%"}));
    // The placeholder row is filled up with empty cells to the eight columns of the student table.
    EXPECT_EQ(rows.last(), QStringList({"", "还没有可汇总的学生", "", "", "", "", "", ""}));

    const QList<QStringList> details = readBack(MistakeExcelService::exportDetails({}, roster(), "明细.xlsx"));
    EXPECT_EQ(details.size(), 2);
    EXPECT_EQ(details.last().last(), "0");
    EXPECT_EQ(MistakeExcelService::textSummary({}, roster(), "近 30 天", "全班"),
              "【错题统计】近 30 天 · 全班\n这段时间还没有错题。");
}

TEST_F(MistakeReportTest, StudentsSubjectsAndTheSummary)
{
    // "a,b" is one record counting for two students: it adds one to each of them but only one to
    // the total of 5. The id "ghost" is not in the roster and still counts as a person, which
    // makes 3 people. One mastered record of 5 gives 20%.
    const QList<MistakeRecord> records{named("a,b", "math"), named("ghost", "english"), named(std::nullopt, "chinese"),
                                       named("a", "physics", true), named("b", "chemistry")};
    const QList<QStringList> rows = MistakeExcelService::reportRows(records, roster(), "全部", "全班");
    const qsizetype students = rows.indexOf(QStringList({"按学生"}));
    QStringList names;
    // Skips the section title and the column headings. The loop runs to the last row, so it relies
    // on the student table being the final section.
    for (qsizetype i = students + 2; i < rows.size(); ++i) {
        names << rows.at(i).at(1);
    }
    EXPECT_EQ(names, QStringList({"李四", "张三", "全班共性", "全班共性"}));
    // 李四 has the shared maths record and the chemistry one, both pending. The subjects tie at one
    // each, and the maths record, which comes first, is named.
    EXPECT_EQ(rows.at(students + 2), QStringList({"02", "李四", "2", "2", "0", "0%", "数学", "其他"}));

    // Only three of the five equally frequent subjects are listed. 张三 has two records but one
    // pending, since physics is mastered.
    EXPECT_EQ(MistakeExcelService::textSummary(records, roster(), "全部", "全班"),
              "【错题统计】全部 · 全班\n共 5 题，待订正 4，已掌握 1（掌握率 20%）\n涉及 3 人，全班共性 1 题\n"
              "高频科目：数学 1、英语 1、语文 1\n高频错因：其他 5\n需关注：李四 待订正 2、张三 待订正 1、学生 待订正 1");
}

// Two 刘洋: the ranking and the copied summary say which one has work to redo.
TEST_F(MistakeReportTest, TwoStudentsOfOneNameAreToldApart)
{
    QHash<QString, StudentListItem> students = roster();
    for (const auto& [id, no] : {std::pair{"l4", "2024004"}, {"l17", "2024017"}}) {
        StudentListItem s;
        s.localId = id;
        s.name = "刘洋";
        s.studentNo = no;
        students.insert(id, s);
    }
    const QList<MistakeRecord> records{named("l4", "math"), named("l4", "english"), named("l17", "math")};
    EXPECT_TRUE(MistakeExcelService::textSummary(records, students, "全部", "全班")
                    .endsWith("需关注：刘洋（2024004） 待订正 2、刘洋（2024017） 待订正 1"));
    const MistakeStats::Ranking ranked = MistakeStats::ranking(records, students, true);
    // The two students from roster have no records and so do not appear in the ranking.
    ASSERT_EQ(ranked.rows.size(), 2);
    EXPECT_EQ(ranked.rows.at(0).title, "刘洋（2024004）  ·  待订正 2");
    EXPECT_EQ(ranked.rows.at(1).title, "刘洋（2024017）  ·  待订正 1");
}

TEST_F(MistakeReportTest, FileNamesNeverLeaveTheTemporaryFolder)
{
    // Slashes become dashes, so a name cannot point into another folder: "../x.xlsx" turns into
    // the harmless file name "..-x.xlsx". A bare ".." has no slash to replace and must be refused
    // with a message.
    EXPECT_EQ(QFileInfo(MistakeExcelService::exportReport({}, roster(), "全部", "a/b")).fileName(),
              "错题报表_a-b_2024-03-05.xlsx");
    EXPECT_EQ(QFileInfo(MistakeExcelService::exportDetails({}, roster(), "a/b.xlsx")).fileName(), "a-b.xlsx");
    EXPECT_EQ(QFileInfo(MistakeExcelService::exportDetails({}, roster(), "../x.xlsx")).fileName(), "..-x.xlsx");
    EXPECT_FALSE(messageOf([&] { MistakeExcelService::exportDetails({}, roster(), ".."); }).isEmpty());
}

TEST_F(MistakeReportTest, DetailsNewestDayFirstThenLatestChange)
{
    MistakeRecord early = named("a", "math");
    early.title = "早";
    MistakeRecord late = named("a,b", "math");
    late.title = "晚";
    late.occurDate = "2024-03-04";
    MistakeRecord later = named(std::nullopt, "math");
    later.title = "同日后改";
    later.occurDate = "2024-03-04";
    later.updatedAt = 5;
    // The input is in the reverse of the expected order, so returning it unsorted would fail. Both
    // records of 2024-03-04 come before the one of 2024-03-01, and between those two the higher
    // updatedAt wins. Row 0 holds the headings.
    const QList<QStringList> rows = MistakeExcelService::detailRows({early, late, later}, roster());
    EXPECT_EQ(rows.at(1).at(3), "同日后改");
    EXPECT_EQ(rows.at(1).at(1), "全班共性");
    // Numbers and names of a shared record are listed in the same order, so they can be matched
    // up.
    EXPECT_EQ(rows.at(2).mid(0, 2), QStringList({"01、02", "张三、李四"}));
    EXPECT_EQ(rows.at(3).at(3), "早");
}
