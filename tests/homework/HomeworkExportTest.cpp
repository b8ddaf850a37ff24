/*
 * Checks the text roster, the page blocks and the JPEG files that HomeworkExport makes from one
 * Input. Students and checks are built in memory; only the assignment goes through the store. A
 * student without a check counts as handed in, so the tests mark just the exceptions. The dates in
 * the expected texts and file names come from the clock the fixture holds still.
 */
#include "HomeworkFixture.h"
#include "homework/HomeworkExport.h"
#include "platform/AppPaths.h"
#include "storage/StudentListItem.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// Never saved to the database. The fresh id matters because checks are keyed by it.
StudentListItem student(const QString& name, const QString& number)
{
    StudentListItem item;
    item.localId = RecordSync::newLocalId();
    item.name = name;
    item.studentNo = number;
    return item;
}

} // namespace

class HomeworkExportTest : public HomeworkFixture {
protected:
    // Numbers are padded to two digits: 1 gives "01", 40 gives "40" and 130 stays "130".
    HomeworkExport::Input input(int classSize, HomeworkRosterKind kind = HomeworkRosterKind::Missing)
    {
        HomeworkExport::Input made;
        made.assignment = assign("练习册第 8 页");
        made.kind = kind;
        for (int i = 1; i <= classSize; ++i) {
            made.students.append(student(QStringLiteral("学生%1").arg(i), QStringLiteral("%1").arg(i, 2, 10, QChar('0'))));
        }
        return made;
    }

    // `index` counts from 0, so index 3 is 学生4. Marking a student a second time replaces the first
    // check.
    static void mark(HomeworkExport::Input& made, int index, HomeworkStatus status)
    {
        HomeworkCheck check;
        check.studentLocalId = made.students[index].localId;
        check.status = status;
        made.checks.insert(check.studentLocalId, check);
    }
};

TEST_F(HomeworkExportTest, TextListsTakeOnlyTheirStatus)
{
    HomeworkExport::Input everyoneIn = input(40);
    // A late student has still handed in, so the missing list reports 40/40.
    mark(everyoneIn, 3, HomeworkStatus::Late);
    EXPECT_EQ(HomeworkExport::textRoster(everyoneIn), "【未交作业】语文练习册第 8 页（3/5）\n默认班级\n已交齐（40/40）");

    everyoneIn.kind = HomeworkRosterKind::Excellent;
    EXPECT_EQ(HomeworkExport::textRoster(everyoneIn),
              "【优秀作业】语文练习册第 8 页（3/5）\n默认班级\n共 40 人  ·  优秀 0 人\n暂无优秀记录。");

    // Indexes 1 and 3 are missing; late and revise count as handed in, which gives 3/5. The list
    // is numbered by its own entries, so 学生4 comes second, and the cleared number prints as 学号未填.
    HomeworkExport::Input some = input(5);
    some.students[1].name = "张三";
    some.students[1].studentNo = "07";
    some.students[3].studentNo.clear();
    mark(some, 1, HomeworkStatus::Missing);
    mark(some, 2, HomeworkStatus::Late);
    mark(some, 3, HomeworkStatus::Missing);
    mark(some, 4, HomeworkStatus::Revise);
    // A check whose student is not in the list must change neither the counts nor the names.
    HomeworkCheck stranger;
    stranger.studentLocalId = "gone";
    some.checks.insert("gone", stranger);
    EXPECT_EQ(HomeworkExport::textRoster(some), "【未交作业】语文练习册第 8 页（3/5）\n默认班级\n"
                                                "已交 3/5  ·  未交 2 人\n未交：\n1.学号07-张三\n2.学号未填-学生4");
    // Without names only the number is left: index 4 is 学号05.
    some.includeNames = false;
    some.kind = HomeworkRosterKind::Revise;
    EXPECT_EQ(HomeworkExport::textRoster(some),
              "【订正作业】语文练习册第 8 页（3/5）\n默认班级\n共 5 人  ·  订正 1 人\n订正：\n1.学号05");
}

TEST_F(HomeworkExportTest, PagesCarryTheListWithTheAccentBar)
{
    HomeworkExport::Input nobody = input(40);
    using Kind = ExportPageBlock::Kind;
    const auto blocks = HomeworkExport::blocks(nobody);
    // Heading, subtitle, totals and, with no names to list, a single closing line.
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0].text, "未交作业名单");
    EXPECT_EQ(blocks[1].text, "默认班级  ·  语文练习册第 8 页  ·  3/5");
    EXPECT_EQ(blocks[2].text, "已交 40/40  ·  未交 0 人");
    EXPECT_EQ(blocks[3].kind, Kind::Line);
    EXPECT_EQ(blocks[3].text, "已全部交齐。");

    // Slash and colon each become a dash in the file name; a slash left in would split the path.
    nobody.assignment.title = "a/b:c";
    const QStringList one = HomeworkExport::imageURLs(nobody);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(QFileInfo(one[0]).fileName(), "未交名单_a-b-c_2025-03-05.jpg");
    // Readable and writable by the owner alone.
    EXPECT_EQ(fileMode(one[0]), 0600);
    const QImage page(one[0]);
    EXPECT_EQ(page.size(), QSize(1440, 1040));
    // A point in the bar at the left edge. JPEG is lossy, so each channel may be off by up to 10.
    const QColor bar = page.pixelColor(8, 500);
    EXPECT_NEAR(bar.red(), 0xC2, 10);
    EXPECT_NEAR(bar.green(), 0x41, 10);
    EXPECT_NEAR(bar.blue(), 0x0C, 10);

    HomeworkExport::Input many = input(130, HomeworkRosterKind::Excellent);
    // 120 names are enough to run over onto a second page.
    for (int i = 0; i < 120; ++i) {
        mark(many, i, HomeworkStatus::Excellent);
    }
    // Each 长 takes 3 bytes in UTF-8, so the title alone is 600 bytes. It has to be cut to keep the
    // name within 255, without losing the page number at the end.
    many.assignment.title = QString(200, QChar(u'长'));
    const QStringList pages = HomeworkExport::imageURLs(many);
    ASSERT_GE(pages.size(), 2);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString name = QFileInfo(pages[i]).fileName();
        EXPECT_TRUE(name.startsWith("优秀名单_长")) << name.toStdString();
        // Several pages are numbered from 1, whereas the single page above has no number.
        EXPECT_TRUE(name.endsWith(QStringLiteral("_%1.jpg").arg(i + 1))) << name.toStdString();
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_NEAR(QImage(pages[i]).pixelColor(8, 500).blue(), 0xED, 10) << "excellent lists are violet";
    }

    // Another export the same day replaces the files.
    EXPECT_EQ(HomeworkExport::imageURLs(many), pages);
    // The extra file is the single page exported earlier in this test.
    EXPECT_EQ(QDir(AppPaths::temporaryDirectory()).entryList(QDir::Files).size(), pages.size() + 1);
}
