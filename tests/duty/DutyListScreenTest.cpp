/*
 * Exercises the main duty screen and what it opens: the schedule sheet, the split prompt, import,
 * exports and the group editor. Tests set the roster and the clock, act through manage(),
 * exportEntry() or a row, answer the pop-ups in the order they appear, and compare row texts,
 * alerts and stored settings. Section 0 holds today's schedule, section 1 the groups on duty and
 * section 2 the others, when there are any. After a change the tests look the list up afresh with
 * table().
 */
#include "DutyScreenFixture.h"
#include "ScreenTestHelpers.h"
#include "duty/DutyGroupEditViewController.h"
#include "duty/DutyListViewController.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "shell/FeatureRouter.h"
#include "shell/FeatureWiring.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

class DutyListScreenTest : public DutyScreenFixture {
protected:
    DutyListViewController* open() { return push(new DutyListViewController); }

    static DutyGroupedList* table(QWidget* screen) { return screen->findChild<DutyGroupedList*>("dutyTable"); }

    // 张三, 李四, 王五 in 第1组 and a pair in each of three more groups; roles 组长, 扫地, 擦黑板.
    void fourGroups()
    {
        const QStringList ids{addStudent("张三", "01"), addStudent("李四", "02"), addStudent("王五", "03")};
        const QStringList more = addStudents(6);
        duty().replaceAllGroups({{"第1组", ids}, {"第2组", {more[0], more[1]}}, {"第3组", {more[2], more[3]}},
                                 {"第4组", {more[4], more[5]}}});
        // Leaves three roles, so the three members of 第1组 hold one each; in a pair the third role
        // goes round to the first member again.
        for (const DutyRole& role : duty().listRoles()) {
            if (role.title == "倒垃圾") {
                duty().deleteRole(role.localId);
            }
        }
    }

    void manage(const QString& entry)
    {
        pressBar("dutyManageButton");
        pickAction(entry);
    }

    void exportEntry(const QString& entry)
    {
        // 导出… opens a second menu, and the entry is picked from that one.
        manage("导出…");
        pickAction(entry);
    }

    QString csv(const QString& name, const QString& text)
    {
        const QString path = QDir(AppPaths::temporaryDirectory()).filePath(name);
        QFile file(path);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The file is
        // flushed and closed when `file` goes out of scope, before the caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
};

TEST_F(DutyListScreenTest, SidebarOpensTodaysDutyWhichStartsEmpty)
{
    FeatureWiring::ensureInstalled();
    // Asks the router by title instead of building the screen, so a renamed or unregistered module
    // fails here.
    ViewController* screen = FeatureRouter::makeModule("值日安排");
    ASSERT_NE(qobject_cast<DutyListViewController*>(screen), nullptr);
    push(screen);
    EXPECT_EQ(screen->title(), "值日安排");
    EXPECT_TRUE(screen->findChild<QLabel*>("dutyEmpty")->isVisible());
    DutyGroupedList* list = table(screen);
    EXPECT_EQ(list->headers(), QStringList({"今日安排", "今日值日"}));
    EXPECT_EQ(rows(list, 0), QStringList({"2025年3月5日 星期三|整组轮班 · 按日自动 · 点「轮换一次」立刻换一组"}));
    EXPECT_EQ(rows(list, 1), QStringList({"今日暂无值日组|请先在「管理」里建组或一键均分"}));
    // Asking for a section that is not there gives 0 rows.
    EXPECT_EQ(list->rowCount(2), 0);
}

// At the smallest window the note of an empty roster stays under today's rows.
TEST_F(DutyListScreenTest, TheEmptyNoteNeverCoversTheRows)
{
    for (const QSize size : {QSize(1000, 900), QSize(560, 475)}) {
        nav->resize(size);
        DutyListViewController* screen = open();
        // Gives the event loop a turn, so that the new size and layout are in effect before
        // positions are measured.
        QTest::qWait(0);
        auto* note = screen->findChild<QLabel*>("dutyEmpty");
        ASSERT_TRUE(note->isVisible());
        QWidget* placeholder = table(screen)->rowWidget(1, 0);
        const int rowsEnd = placeholder->mapTo(screen, QPoint(0, placeholder->height())).y();
        // The label can be larger than its words, so the wrapped text is measured instead of the
        // widget; blank space in the label may overlap the rows without harm.
        const QRect text = note->fontMetrics().boundingRect(note->contentsRect(), int(note->alignment()) | Qt::TextWordWrap,
                                                            note->text());
        // Both corners are mapped to the screen's coordinates: the text has to start at or below
        // the end of the rows and finish inside the screen.
        EXPECT_GE(note->mapTo(screen, text.topLeft()).y(), rowsEnd) << size.height();
        EXPECT_LE(note->mapTo(screen, text.bottomLeft()).y(), screen->height()) << size.height();
    }
}

TEST_F(DutyListScreenTest, GroupsShowByScheduleMode)
{
    fourGroups();
    DutyListViewController* screen = open();
    DutyGroupedList* list = table(screen);
    EXPECT_FALSE(screen->findChild<QLabel*>("dutyEmpty")->isVisible());
    EXPECT_EQ(list->headers(), QStringList({"今日安排", "今日值日", "其他小组"}));
    // The leader goes into the row's title and the other roles into its detail. With no rotation
    // yet, the first role goes to the first member, the second to the second, and so on.
    EXPECT_EQ(rows(list, 1), QStringList({"第1组|组长 · 张三|扫地 李四  ·  擦黑板 王五"}));
    EXPECT_EQ(list->rowCount(2), 3);
    EXPECT_TRUE(rows(list, 2).first().startsWith("第2组 · 今日不当班|"));
    EXPECT_EQ(list->footers(), QStringList({"今日不当班，点进组可查看或改成员。"}));

    // "轮换一次" moves today's group on; the screen follows the store.
    QTest::mouseClick(list->rowWidget(0, 0)->findChild<QPushButton*>("dutyRotateButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(rows(table(screen), 1).first().startsWith("第2组|"));

    // Every group every day within groups; no third section.
    duty().setScheduleMode(DutyScheduleMode::WithinGroup);
    list = table(screen);
    EXPECT_EQ(list->headers(), QStringList({"今日安排", "各组值日"}));
    EXPECT_EQ(list->rowCount(1), 4);

    // Weekday mode at a weekend: everybody off, no rotate button.
    Clock::setFixed(QDateTime(QDate(2025, 3, 8), QTime(9, 0)));
    // The clock is set before the mode, so that the redraw caused by the mode change already sees
    // Saturday.
    duty().setScheduleMode(DutyScheduleMode::Weekday);
    list = table(screen);
    EXPECT_EQ(rows(list, 0), QStringList({"2025年3月8日 星期六|按周固定 · 点此项可改排班方式"}));
    EXPECT_EQ(list->rowWidget(0, 0)->findChild<QPushButton*>("dutyRotateButton"), nullptr);
    EXPECT_EQ(rows(list, 1), QStringList({"周末一般不排值日|周一到周五按组轮流；也可改成「整组轮班」"}));
    // Nobody is on duty, so all four groups are in the section of the others.
    EXPECT_EQ(list->rowCount(2), 4);

    // A leader-only roster, and a renamed student at once.
    for (const DutyRole& role : duty().listRoles()) {
        if (!role.isLeader) {
            duty().deleteRole(role.localId);
        }
    }
    // Written straight to the table, which tells nobody; the next line posts the notification by
    // hand so that the screen reads the name again.
    db().execute("UPDATE students SET name = '张叁' WHERE name = '张三'");
    StoreNotifications::post(StoreNotifications::studentDataDidChange);
    EXPECT_EQ(rows(table(screen), 2).first(), "第1组 · 今日不当班|组长 · 张叁|暂无其他分工");

    // A row opens its group in the editor.
    activate(table(screen), 2, 0);
    EXPECT_EQ(top()->title(), "编辑小组");
}

TEST_F(DutyListScreenTest, ScheduleSheetMarksTheSettingsAndStoresTheAnchor)
{
    fourGroups();
    DutyListViewController* screen = open();
    activate(table(screen), 0, 0);
    // The ticks show what is stored: one for the mode and one for daily or manual rotation.
    EXPECT_EQ(actionTitles(), QStringList({"✓ 整组轮班", "按周固定", "组内轮岗", "✓ 按日自动轮换", "仅手动轮换", "轮换一次"}));
    pickAction("仅手动轮换");
    EXPECT_FALSE(duty().settings().autoByDay);

    // Moves to the next day, so that an anchor written by the choice below can be told from the
    // one stored on the 5th.
    Clock::setFixed(QDateTime(QDate(2025, 3, 6), QTime(9, 0)));
    screen->reload();
    activate(table(screen), 0, 0);
    EXPECT_EQ(actionTitles().mid(3, 2), QStringList({"按日自动轮换", "✓ 仅手动轮换"}));
    pickAction("按日自动轮换");
    EXPECT_TRUE(duty().settings().autoByDay);
    // Turning daily rotation back on counts from the day of the choice, so the days spent in
    // manual mode do not move the groups on.
    EXPECT_EQ(duty().settings().anchorDate, "2025-03-06");

    activate(table(screen), 0, 0);
    pickAction("按周固定");
    EXPECT_EQ(duty().settings().scheduleMode, DutyScheduleMode::Weekday);
    activate(table(screen), 0, 0);
    // The day of the week decides here, so the daily and manual entries are gone and the last
    // entry moves the starting group by one.
    EXPECT_EQ(actionTitles(), QStringList({"整组轮班", "✓ 按周固定", "组内轮岗", "轮换起点 +1（平移周对照）"}));
    closePopover();
}

TEST_F(DutyListScreenTest, SplitReadsTypedNumbers)
{
    addStudents(10);
    DutyListViewController* screen = open();
    manage("一键均分小组");
    QDialog* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    // There are no groups to count yet, and the prompt offers 6.
    EXPECT_EQ(prompt->findChild<QLineEdit*>("textPromptField")->text(), "6");
    // Text that is no number gets the same message as a number out of range.
    answerPrompt("abc");
    EXPECT_EQ(answerAlert(), QStringList({"无法均分", "小组数量请在 2～12 之间"}));
    // The prompt stays with what was typed, where she types again.
    ASSERT_EQ(openPrompt(), prompt);
    // Leaves the group count empty and asks for five students a group.
    answerPrompt("", "5");
    // One of the two groups is on duty in section 1, which leaves one for section 2.
    EXPECT_EQ(table(screen)->rowCount(2), 1) << "five a group: two groups";
}

TEST_F(DutyListScreenTest, ImportConfirmsPicksAndReports)
{
    QStringList lines{"小组,学号"};
    const QStringList ids = addStudents(15);
    for (int i = 0; i < 15; ++i) {
        // Five students to a group: i = 0 gives 第1组,001 and i = 14 gives 第3组,015. The padding to
        // three digits has to match the 学号 that addStudents() gives.
        lines << QStringLiteral("第%1组,%2").arg(i / 5 + 1).arg(i + 1, 3, 10, QChar('0'));
    }
    DutyListViewController* screen = open();
    manage("导入名册 Excel");
    // A message box comes before the file picker; without its answer pickFile() would have nothing
    // to work on.
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::waitForMessageBox(), "选择文件"));
    pickFile(csv("名册.csv", lines.join('\n')));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "写入 3 个小组、15 名成员"}));
    EXPECT_EQ(table(screen)->rowCount(2), 2);

    manage("导入名册 Excel");
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::waitForMessageBox(), "选择文件"));
    pickFile(csv("坏.csv", "小组,姓名\n第1组,无名\n"));
    EXPECT_EQ(answerAlert(),
              QStringList({"无法导入", "有 1 行无法读取，现有值日小组没有改动。请改正后再导入：\n"
                                       "第2行：找不到学生「无名」"}));
    EXPECT_EQ(groupNames().size(), 3);

    // Members found by name alone while their 学号 named nobody are named before
    // the groups are replaced; when every member is such a one, Enter goes back.
    manage("导入名册 Excel");
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::waitForMessageBox(), "选择文件"));
    // Neither 学号 belongs to a student of this class, but the names s2 and s3 do, so both rows
    // match by name alone.
    pickFile(csv("别班.csv", "小组,学号,姓名\n第1组,2023101,s2\n第1组,2023102,s3\n"));
    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return),
              QStringList({"确认导入", "读到 1 个小组、2 名成员，将覆盖现有分组。\n\n"
                                       "2 行的学号对不上本班学生，按姓名对上：s2、s3"}));
    QApplication::processEvents();
    // The import would have left a single group, so three means that Enter replaced nothing.
    EXPECT_EQ(groupNames().size(), 3);

    manage("下载名册模板");
    // value(0) gives an empty string when nothing was shared, so the comparison fails instead of
    // crashing.
    EXPECT_EQ(QFileInfo(sharedFiles().value(0)).fileName(), "值日名册导入模板.xlsx");
}

TEST_F(DutyListScreenTest, ExportsCopyTheTextAndShareTheFiles)
{
    fourGroups();
    open();
    // Puts known text on the clipboard, so that a copy shows as a change.
    QGuiApplication::clipboard()->setText("旧内容");
    exportEntry("复制今日值日文字");
    EXPECT_EQ(answerAlert(), QStringList({"已复制", "今日值日文字已复制，可直接粘贴到微信。"}));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("【今日值日】"));

    exportEntry("今日值日图片");
    EXPECT_EQ(QFileInfo(sharedFiles().value(0)).fileName(), "今日值日_2025-03-05.jpg");
    exportEntry("小组名册 Excel");
    EXPECT_EQ(QFileInfo(sharedFiles().value(0)).fileName(), "值日名册_2025-03-05.xlsx");

    // Weekday mode on a Saturday: nothing to copy, the clipboard as it was.
    duty().setScheduleMode(DutyScheduleMode::Weekday);
    // No reload follows the change of clock, so the export has to look up the day itself when it
    // is chosen.
    Clock::setFixed(QDateTime(QDate(2025, 3, 8), QTime(9, 0)));
    QGuiApplication::clipboard()->setText("旧内容");
    exportEntry("复制今日值日文字");
    EXPECT_EQ(answerAlert(), QStringList({"无法复制", "今天没有值日安排（例如周末按周固定不排）"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "旧内容");
}

TEST_F(DutyListScreenTest, WithoutAClassEveryActionSaysSo)
{
    // Opened while there is a class and reloaded without one: the manage button, the schedule row
    // and the rotate button are still there, and each action reports the same reason under its own
    // title.
    DutyListViewController* screen = open();
    UserDefaults::standard().remove("kivora.current_class_id");
    screen->reload();
    exportEntry("复制今日值日文字");
    EXPECT_EQ(answerAlert(), QStringList({"无法复制", "请先创建班级"}));
    exportEntry("本周安排图片");
    EXPECT_EQ(answerAlert(), QStringList({"无法导出", "请先创建班级"}));
    activate(table(screen), 0, 0);
    pickAction("组内轮岗");
    EXPECT_EQ(answerAlert(), QStringList({"无法保存", "请先创建班级"}));
    QTest::mouseClick(table(screen)->rowWidget(0, 0)->findChild<QPushButton*>("dutyRotateButton"), Qt::LeftButton);
    EXPECT_EQ(answerAlert(), QStringList({"无法轮换", "请先创建班级"}));
}
