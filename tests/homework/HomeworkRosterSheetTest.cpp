/*
 * Presses the buttons of the roster export screen and checks what lands on the clipboard and in
 * the share sheet. SetUp leaves one assignment with two of six students marked missing. openSheet
 * reads the students and checks at the moment it is called, so marks have to be set before it
 * runs.
 */
#include "HomeworkScreenFixture.h"
#include "homework/HomeworkExport.h"
#include "homework/HomeworkRosterExportViewController.h"
#include "ui_kit/ToggleSwitch.h"

#include <QClipboard>
#include <QFileInfo>

class HomeworkRosterSheetTest : public HomeworkScreenFixture {
protected:
    HomeworkRosterExportViewController* openSheet(HomeworkRosterKind kind)
    {
        const QList<StudentListItem> students = StudentStore::shared().list();
        return push(new HomeworkRosterExportViewController(homework, students,
                                                           store().checksMap(homework.localId), kind));
    }

    void SetUp() override
    {
        HomeworkScreenFixture::SetUp();
        ids = addStudents(6);
        homework = assign("练习册第 8 页");
        // Indexes 1 and 4 are the students numbered 02 and 05 in the expected text. The other four
        // get no row and count as submitted, hence 已交 4/6.
        store().setStatus(homework.localId, ids[1], HomeworkStatus::Missing, true);
        store().setStatus(homework.localId, ids[4], HomeworkStatus::Missing, true);
    }

    QStringList ids;
    HomeworkAssignment homework;
};

TEST_F(HomeworkRosterSheetTest, SharingTextCopiesTheListWithOrWithoutNames)
{
    HomeworkRosterExportViewController* sheet = openSheet(HomeworkRosterKind::Missing);
    EXPECT_EQ(sheet->title(), "未交名单");
    press(sheet, "rosterShareText");
    const QString withNames = QGuiApplication::clipboard()->text();
    EXPECT_EQ(withNames, "【未交作业】语文练习册第 8 页（3/5）\n默认班级\n已交 4/6  ·  未交 2 人\n未交：\n"
                         "1.学号02-学生2\n2.学号05-学生5");
    EXPECT_EQ(answerAlert(), QStringList({"已复制文字", "可打开微信粘贴发送。\n\n" + withNames}));

    auto* names = sheet->findChild<ToggleSwitch*>("rosterNamesSwitch");
    EXPECT_TRUE(names->isChecked());
    QTest::mouseClick(names, Qt::LeftButton);
    press(sheet, "rosterShareText");
    // Closes the alert of the second share before the screen is used further.
    answerAlert();
    const QString numbersOnly = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(numbersOnly.endsWith("未交：\n1.学号02\n2.学号05"));
    // A hyphen joins number and name in the long form, so a text without one holds no name.
    EXPECT_FALSE(numbersOnly.contains('-'));

    // A new sheet starts with names again.
    nav->pop();
    HomeworkRosterExportViewController* again = openSheet(HomeworkRosterKind::Excellent);
    EXPECT_TRUE(again->findChild<ToggleSwitch*>("rosterNamesSwitch")->isChecked());
    EXPECT_EQ(again->title(), "优秀名单");
}

TEST_F(HomeworkRosterSheetTest, SharingImagesHandsThePagesOn)
{
    HomeworkRosterExportViewController* sheet = openSheet(HomeworkRosterKind::Missing);
    press(sheet, "rosterShareImage");
    const QStringList files = sharedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files.first()).fileName(), "未交名单_练习册第 8 页_2025-03-05.jpg");
    // Sharing opens over the sheet and leaves it on top of the stack.
    EXPECT_EQ(top(), sheet);
}
