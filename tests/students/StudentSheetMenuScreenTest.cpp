#include "CraftedWorkbook.h"
#include "StudentScreenTest.h"
#include "platform/AppPaths.h"
#include "storage/SheetColumnStore.h"
#include "students/StudentExcelService.h"
#include "students/StudentListCell.h"
#include "students/StudentManageViewController.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>

class StudentSheetMenuScreenTest : public StudentScreenTest {
protected:
    void SetUp() override
    {
        StudentScreenTest::SetUp();
        SheetColumnStore::persist(SheetColumnKind::Student, {"姓名", "学号"});
        roster = open(new StudentManageViewController);
    }

    void chooseInMenu(const QString& action)
    {
        pressBar("studentSheetButton");
        pickInPopover(action);
    }

    QString fileWith(const QString& name, const QByteArray& bytes) const
    {
        const QString path = homePath() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The import template as "下载导入模板" writes it.
    static QByteArray templateBytes()
    {
        QFile file(StudentExcelService::templateFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // "表格" → "导入表格", then `path` typed into the picker and accepted.
    void pick(const QString& path)
    {
        chooseInMenu("导入表格");
        QFileDialog* picker = nullptr;
        UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == "filePicker" && widget->isVisible()) {
                    picker = qobject_cast<QFileDialog*>(widget);
                }
            }
            return picker != nullptr;
        });
        ASSERT_NE(picker, nullptr);
        picker->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(picker)->accept();
    }

    StudentManageViewController* roster = nullptr;
};

TEST_F(StudentSheetMenuScreenTest, MenuNamesTheChosenColumnsAndTheClassCodeNeedsStudents)
{
    pressBar("studentSheetButton");
    EXPECT_EQ(popoverTexts(), QStringList({"学生表格", "当前列：姓名、学号。导入仍按表格里实际有的列读取。", "自定义列",
                                           "下载导入模板", "导入表格", "导出当前名单", "班级二维码", "取消"}));
    pickInPopover("班级二维码");
    EXPECT_EQ(answerAlert(), QStringList({"还没有学生", "请先添加或导入学生，再打印班级二维码。"}));
    EXPECT_EQ(top(), roster);

    addStudent("张三", "1");
    ScreenRegistry::shared().studentQRRoster = [] {
        auto* sheet = new ViewController;
        sheet->setTitle("班级二维码");
        return sheet;
    };
    chooseInMenu("班级二维码");
    EXPECT_EQ(top()->title(), "班级二维码");
    nav->pop();
    chooseInMenu("自定义列");
    EXPECT_EQ(top()->title(), "学生表格列");
}

TEST_F(StudentSheetMenuScreenTest, ConfirmedImportReportsTheSummaryAndTheRosterShowsTheStudents)
{
    pick(fileWith("roster.csv", "姓名,学号\n张三,1\n李四,2\n"));
    EXPECT_EQ(answerAlert("导入"),
              QStringList({"确认导入", "读到 2 名学生。只需姓名和学号即可导入；按学号匹配，已有则更新，没有则新增。"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "新增 2 人，更新 0 人"}));
    ASSERT_EQ(roster->rowCount(), 2);
    EXPECT_EQ(roster->cellAt(0)->nameText(), "张三");
    // Nothing of the picked file stays behind in the temporary folder.
    EXPECT_TRUE(QDir(AppPaths::temporaryDirectory()).entryList(QDir::Files).filter("roster").isEmpty());

    // Cancelling the confirmation writes nothing.
    pick(fileWith("more.csv", "姓名,学号\n王五,3\n"));
    answerAlert("取消");
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);
}

// A roster whose 学号 are not the class's would add every student again: the
// confirmation names them, and when every row is such a row Enter goes back.
TEST_F(StudentSheetMenuScreenTest, RowsThatWouldDoubleTheClassAreNamedAndEnterGoesBack)
{
    addStudent("李明", "2024030101");
    addStudent("王芳", "2024030102");
    const QString asked = "读到 2 名学生。只需姓名和学号即可导入；按学号匹配，已有则更新，没有则新增。\n\n";
    pick(fileWith("序号.csv", "姓名,学号\n李明,1\n王芳,2\n"));
    EXPECT_EQ(ScreenTest::answerAlertWithKey(Qt::Key_Return),
              QStringList({"确认导入",
                           asked + "李明（表中学号 1，本班学号 2024030101）等 2 人与本班学生同名但学号不同，"
                                   "导入会新增同名学生"}));
    QApplication::processEvents();
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 2);

    // One such row beside a student it updates is named; Enter imports.
    pick(fileWith("新生.csv", "姓名,学号\n李明,2024030101\n王芳,9\n"));
    EXPECT_EQ(
        ScreenTest::answerAlertWithKey(Qt::Key_Return),
        QStringList({"确认导入", asked + "王芳（表中学号 9，本班学号 2024030102）与本班学生同名但学号不同，"
                                         "导入会新增同名学生"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "新增 1 人，更新 1 人"}));
}

// A row whose 学号 is a stored student of another name renames that student:
// the confirmation names such rows before anything is written, and when most
// rows are such rows Enter goes back.
TEST_F(StudentSheetMenuScreenTest, RowsThatWouldRenameStudentsAreNamedAndEnterGoesBackWhenMostWould)
{
    addStudent("王芳", "2024001");
    addStudent("孙悦", "2024002");
    addStudent("秦新生", "02024030101");
    const QString asked = "只需姓名和学号即可导入；按学号匹配，已有则更新，没有则新增。\n\n";
    pick(fileWith("他班.csv", "姓名,学号\n李明,2024001\n郑新来,2024030101\n"));
    EXPECT_EQ(
        ScreenTest::answerAlertWithKey(Qt::Key_Return),
        QStringList({"确认导入", "读到 2 名学生。" + asked + "王芳（学号 2024001）将改名为「李明」等 2 人"}));
    QApplication::processEvents();
    EXPECT_EQ(text("SELECT group_concat(name, ',') FROM (SELECT name FROM students ORDER BY name)"),
              "孙悦,王芳,秦新生");

    pick(fileWith("改名.csv", "姓名,学号\n王小芳,2024001\n孙悦,2024002\n秦新生,2024030101\n"));
    EXPECT_EQ(
        ScreenTest::answerAlertWithKey(Qt::Key_Return),
        QStringList({"确认导入", "读到 3 名学生。" + asked + "王芳（学号 2024001）将改名为「王小芳」"}));
    EXPECT_EQ(answerAlert(), QStringList({"导入完成", "新增 0 人，更新 3 人"}));
    EXPECT_EQ(text("SELECT name FROM students WHERE student_no = '2024001'"), "王小芳");
}

TEST_F(StudentSheetMenuScreenTest, UnreadableSheetsEndInCannotImportAndWriteNothing)
{
    const struct {
        QString name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"old.xlsx", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0'),
         "这是旧版 Excel（.xls），应用无法直接导入。请用电脑上的 Excel 或 WPS 打开，另存为 .xlsx 或 .csv "
         "后再导入。"},
        {"nameless.csv", "学号,性别\n1,男\n", "没有读到有效学生行，请检查表头是否包含「姓名」和「学号」。"},
        // The template as it was downloaded: its sample row is nobody.
        {"学生导入模板.xlsx", templateBytes(),
         "表中只有模板的示例行，请先填写学生再导入。（读取的是工作表「学生名单」）"},
        {"欧洲.csv", "姓名;学号\n张三;1\n",
         "这个 CSV 用分号分隔，应用无法直接导入。请另存为 .xlsx 或逗号分隔的 CSV 后再导入。"},
        // A workbook names the sheet it read, so a roster on another sheet shows why.
        {"cover.xlsx",
         craftedWorkbook(
             {{"填写说明", craftedRow(1, {"请在第二页填写"})}, {"名单", craftedRow(1, {"姓名"})}}),
         "没有读到有效学生行，请检查表头是否包含「姓名」和「学号」。（读取的是工作表「填写说明」）"},
        {"名单.ods", "PK\x03\x04", "这是 LibreOffice 的 .ods 表格，请在表格程序里另存为 .xlsx 后再导入。"},
        // A grade office's roster of the other classes, refused before anything is confirmed.
        {"全年级.csv", "班级,学号,姓名\n高一（1）班,1,甲\n高一（2）班,2,乙\n",
         "表中是 高一（1）班、高一（2）班 的学生，本班名为「默认班级」。"
         "请在「我的」→「编辑当前班级」中把班级名称改为表中的班级名后再导入。"},
    };
    for (const auto& c : cases) {
        pick(fileWith(c.name, c.bytes));
        EXPECT_EQ(answerAlert(), QStringList({"无法导入", c.message})) << c.name.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM students"), 0);
    EXPECT_EQ(studentPosts, 0);
}
