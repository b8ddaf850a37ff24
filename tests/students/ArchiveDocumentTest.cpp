/*
 * Checks the list of blocks a student archive is built into before a writer turns it into a file:
 * base file name, header, order of sections and wording of the lines. The tests store students,
 * scores and points, or plug a function into the shared sources, then ask for a document and
 * compare block texts. The clock is fixed because the date goes into both the header and the file
 * name. The table of sources belongs to the process, not to a test, so it is emptied before and
 * after each one.
 */
#include "ExternalTool.h"
#include "StudentStoreFixture.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "storage/CommentKind.h"
#include "storage/ScoreExam.h"
#include "students/StudentArchiveExport.h"
#include "students/StudentArchiveExportError.h"
#include "points/PointSettings.h"
#include "points/PointStore.h"
#include "students/StudentArchivePointSource.h"
#include "students/StudentArchiveSources.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace StudentArchiveExport;
using Kind = Block::Kind;

class ArchiveDocumentTest : public StudentStoreFixture {
protected:
    void SetUp() override
    {
        StudentStoreFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        StudentArchiveSources::shared() = StudentArchiveSources();
    }

    void TearDown() override
    {
        StudentArchiveSources::shared() = StudentArchiveSources();
        StudentStoreFixture::TearDown();
    }

    static QStringList texts(const Document& document, std::optional<Kind> kind = std::nullopt)
    {
        QStringList result;
        for (const Block& block : document.blocks) {
            if (!kind || block.kind == *kind) {
                result << block.text;
            }
        }
        return result;
    }

    // The lines of one section: from its heading up to the next heading.
    static QStringList section(const Document& document, const QString& heading)
    {
        QStringList result;
        // Blocks before the first heading, such as the title and meta lines, fall in no section. A
        // heading that does not occur gives an empty list, so a caller that takes first() or at(0)
        // relies on the heading being there.
        bool inside = false;
        for (const Block& block : document.blocks) {
            if (block.kind == Kind::Heading) {
                inside = block.text == heading;
            } else if (inside) {
                result << block.text;
            }
        }
        return result;
    }

    void addScore(const QString& studentId, const QString& date, double value, double fullScore)
    {
        ScoreExam exam = ScoreExam::blank(classId);
        exam.title = QStringLiteral("测验");
        exam.examDate = date;
        exam.fullScore = fullScore;
        store().saveExam(exam);
        store().saveExamScores(exam.localId, {{studentId, value}});
    }

    static Document documentOf(const QString& localId, StudentExportSection section)
    {
        return document(localId, {section});
    }
};

TEST_F(ArchiveDocumentTest, OnlyCommentsGiveTheHeaderAndTheNewestCommentOfEachKind)
{
    const QString zhang = addStudent("张三", "2024001");
    store().upsertComment(zhang, CommentKind::TermEnd, "学期总结", "认真负责。", "manual", false);
    const Document built = documentOf(zhang, StudentExportSection::Comments);

    EXPECT_EQ(built.fileBaseName, "档案_张三_2025-03-05");
    // Six blocks: title, two meta lines, heading, then the comment's caption and body, which is
    // why the title is at index 0 and the heading at 3 below. The source "manual" is written as
    // 手工填写.
    EXPECT_EQ(texts(built), QStringList({"学生档案 · 张三", "默认班级  ·  学号 2024001  ·  2025年3月5日 星期三",
                                         "导出内容：评语", "评语", "【期末评语】学期总结  ·  手工填写", "认真负责。"}));
    EXPECT_EQ(built.blocks.at(0).kind, Kind::Title);
    EXPECT_EQ(built.blocks.at(3).kind, Kind::Heading);
}

// Given two 张三, each archive's title and file name say whose it is, so that
// the two files saved side by side never take each other's place.
TEST_F(ArchiveDocumentTest, TheArchiveOfOneOfTwoStudentsOfOneNameIsTitledAndNamedWithTheNumber)
{
    addStudent("张三", "2024001");
    const QString other = addStudent("张三", "2024009");
    const Document built = documentOf(other, StudentExportSection::Comments);
    EXPECT_EQ(built.fileBaseName, "档案_张三（2024009）_2025-03-05");
    EXPECT_EQ(texts(built).first(), "学生档案 · 张三（2024009）");
}

TEST_F(ArchiveDocumentTest, AllSectionsFollowTheirOwnOrderAndAMissingClassReadsAsThisClass)
{
    const QString zhang = addStudent("张三", "2024001");
    // The student stays while the class row goes, so the header has no class name to read and
    // falls back to 本班.
    db().execute("DELETE FROM school_classes");
    std::set<StudentExportSection> all;
    // The raw values 0 to 7 stand for the eight choices that the second meta line names; a further
    // value of the enum would need a higher bound here.
    for (int raw = 0; raw < 8; ++raw) {
        all.insert(StudentExportSection(raw));
    }
    const Document built = document(zhang, all);

    EXPECT_EQ(texts(built, Kind::Meta),
              QStringList({"本班  ·  学号 2024001  ·  2025年3月5日 星期三",
                           "导出内容：基本信息、考勤、在校表现、成绩波动、错题、评语、积分、住宿信息"}));
    // Eight choices give ten headings, as 家庭信息 and 健康基础信息 are not choices of their own; the first
    // comes with Basic. The two orders also differ: 住宿信息 is named last in the meta line but its
    // section stands fourth.
    EXPECT_EQ(texts(built, Kind::Heading), QStringList({"基本信息", "家庭信息", "健康基础信息", "住宿信息", "异常考勤",
                                                         "在校表现", "积分", "成绩波动", "错题", "评语"}));
    // A section without data still writes its heading and its empty line.
    EXPECT_EQ(section(built, "错题"), QStringList({"还没有错题。"}));
    EXPECT_EQ(section(built, "积分"), QStringList({"当前 0 分", "还没有积分流水。"}));
    EXPECT_EQ(section(built, "家庭信息").first(), "未填写监护人");
}

TEST_F(ArchiveDocumentTest, EmptyChoiceIsRefusedBeforeAnythingIsRead)
{
    // No student has this id, so the message tells which check runs first: the empty choice is
    // refused before the student is looked up.
    EXPECT_EQ(messageOf([] { document(QStringLiteral("nobody"), {}); }), "请至少勾选一项内容");
    EXPECT_EQ(messageOf([] { document(QStringLiteral("nobody"), {StudentExportSection::Basic}); }), "学生不存在");
}

TEST_F(ArchiveDocumentTest, SectionLinesReadAsTheTeacherExpects)
{
    StudentAggregate student = newStudent("a/b", "7");
    student.guardians << guardian(student, "甲", "13800000001") << guardian(student, "乙", "13800000002")
                      << guardian(student, "丙", "13800000003");
    student.residence.residenceType = ResidenceType::Day;
    store().save(student);
    const QString id = student.profile.localId;
    addScore(id, "2025-01-01", 80, 100);
    addScore(id, "2025-02-01", 75, 100);
    addScore(id, "2025-03-01", 75, 100);
    // The exam form refuses a full score of 0; older data may hold one.
    db().execute("UPDATE score_exams SET full_score = 0 WHERE exam_date = '2025-03-01'");
    // SetUp left the sources empty, and an empty source reads as 0 points, so the point store has
    // to be connected before the section is built.
    StudentArchivePointSource::install();
    PointSettings settings = PointStore::shared().settings();
    settings.showPet = settings.showTier = true;
    PointStore::shared().saveSettings(settings);
    PointStore::shared().apply(id, "开学", 5);
    for (int i = 0; i < 40; ++i) {
        PointStore::shared().apply(id, "发言", 1, std::nullopt, i == 39 ? std::optional<QString>("好") : std::nullopt);
    }

    EXPECT_EQ(documentOf(id, StudentExportSection::Basic).fileBaseName, "档案_a-b_2025-03-05");
    QStringList family = section(documentOf(id, StudentExportSection::Basic), "家庭信息");
    family.erase(std::remove_if(family.begin(), family.end(), [](const QString& line) { return !line.startsWith("家长姓名"); }),
                 family.end());
    EXPECT_EQ(family, QStringList({"家长姓名1：甲", "家长姓名2：乙", "家长姓名3：丙"}));
    EXPECT_EQ(section(documentOf(id, StudentExportSection::Residence), "住宿信息"),
              QStringList({"住宿类型：走读", "住宿备注：未填写"}));

    const QStringList points = section(documentOf(id, StudentExportSection::Points), "积分");
    // Two summary lines, 40 of the 41 entries and one closing line make 43. The points are 5 + 40
    // = 45, and the entry with the note 好 was added last, so it comes first.
    ASSERT_EQ(points.size(), 43);
    EXPECT_EQ(points.at(0), "当前 45 分  ·  小龙·成长  ·  距少年差 35  ·  白银");
    EXPECT_EQ(points.at(1), "共 41 条流水");
    EXPECT_EQ(points.at(2), "2025-03-05  +1  发言  好");
    EXPECT_EQ(points.last(), "…其余 1 条略");

    const QStringList scores = section(documentOf(id, StudentExportSection::Scores), "成绩波动");
    // An exam with full score 0 counts as 0 percent instead of being divided: (80 + 75 + 0) / 3 =
    // 51.67, and the change from the exam before is 0 - 75, written ↓75.
    EXPECT_TRUE(scores.at(0).startsWith("共 3 次  ·  百分制平均 51.67  ·  最高 80  ·  最低 0")) << scores.at(0).toStdString();
    EXPECT_TRUE(scores.at(0).endsWith("较上次 ↓75"));
    EXPECT_EQ(scores.at(1), "2025-03-01  语文 测验  75/0（百分制 0）");
}

TEST_F(ArchiveDocumentTest, AFallOfFiveEndsTheScoreLineWithADownArrow)
{
    const QString id = addStudent("张三", "1");
    addScore(id, "2025-01-01", 80, 100);
    addScore(id, "2025-02-01", 75, 100);
    EXPECT_TRUE(section(documentOf(id, StudentExportSection::Scores), "成绩波动").first().endsWith("  ·  较上次 ↓5"));
}

TEST_F(ArchiveDocumentTest, FortyEntriesGiveNoClosingLine)
{
    const QString id = addStudent("张三", "1");
    StudentArchiveSources::shared().points = [](const QString&) {
        StudentArchivePoints points;
        for (int i = 0; i < 40; ++i) {
            points.entries << StudentArchivePoints::Entry{QStringLiteral("迟到"), -1, QStringLiteral("2025-03-01"), {}};
        }
        return points;
    };
    const QStringList points = section(documentOf(id, StudentExportSection::Points), "积分");
    // Two summary lines and all 40 entries; 40 is the most the section lists, so nothing is left
    // for a closing line to count.
    EXPECT_EQ(points.size(), 42);
    EXPECT_EQ(points.last(), "2025-03-01  -1  迟到");
}
