/*
 * Drives two QR screens with keys, clicks and bar buttons, and checks the labels, previews and
 * shared files that result. The sheet screen is followed from slider to page count to PDF and
 * image export; the card screen is checked by reading the code back out of the shared picture.
 * Previews arrive later than labels, so page counts are waited for while label texts are compared
 * at once. Both screens depend on the current class kept in UserDefaults: without it they show an
 * alert and close.
 */
#include "HomeworkScreenFixture.h"
#include "homework/StudentQRPrintPref.h"
#include "homework/StudentQRRosterViewController.h"
#include "homework/StudentQRViewController.h"
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "shell/FeatureWiring.h"
#include "ui_kit/ScreenRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>

class StudentQRScreensTest : public HomeworkScreenFixture {
protected:
    StudentQRRosterViewController* openSheet()
    {
        // The wiring is installed before the registry is asked for a screen.
        FeatureWiring::ensureInstalled();
        // The cast is unchecked, so the registry has to hand out exactly this screen type here.
        return push(static_cast<StudentQRRosterViewController*>(ScreenRegistry::shared().studentQRRoster()));
    }

    static QStringList captions(QWidget* screen)
    {
        QStringList texts;
        // Previews are counted by their caption labels, so a page without a caption would go
        // unnoticed.
        for (QLabel* label : screen->findChildren<QLabel*>("qrPreviewCaption")) {
            texts.append(label->text());
        }
        return texts;
    }

    static bool showsPages(QWidget* screen, int count)
    {
        return UiTest::waitUntil([&] { return captions(screen).size() == count; }, 20000);
    }

    static void forgetCurrentClass() { UserDefaults::standard().remove(ClassStore::currentClassKey); }
};

TEST_F(StudentQRScreensTest, TheSheetScreenPreviewsPagesAndFollowsTheSlider)
{
    addStudents(37);
    StudentQRRosterViewController* sheet = openSheet();
    EXPECT_EQ(sheet->title(), "班级二维码");
    EXPECT_EQ(labelText(sheet, "qrSizeLabel"), "打印大小  3.5 cm");
    // 37 students at 16 a page fill two pages and leave 5 for a third.
    EXPECT_EQ(labelText(sheet, "qrMetaLabel"), "码边长 3.5 cm  ·  姓名+学号  ·  一页 16 人  ·  共 37 人 / 3 页");
    ASSERT_TRUE(showsPages(sheet, 3));
    EXPECT_EQ(captions(sheet), QStringList({"第 1 / 3 页", "第 2 / 3 页", "第 3 / 3 页"}));
    EXPECT_TRUE(barButtonEnabled("qrPdfBarButton"));

    // Every key moves the size half a centimetre; the labels follow at once,
    // the previews once the slider rests.
    auto* slider = sheet->findChild<QSlider*>("qrSizeSlider");
    // The steps build on one another from 3.5 cm: up twice to 4.5, down twice to 3.5, up twice to
    // 4.5 again. Reordering them changes the expected sizes.
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {{Qt::Key_Right, "4.0"}, {Qt::Key_PageUp, "4.5"}, {Qt::Key_PageDown, "4.0"},
                 {Qt::Key_Left, "3.5"},  {Qt::Key_Up, "4.0"},     {Qt::Key_Right, "4.5"}};
    for (const auto& step : steps) {
        QTest::keyClick(slider, step.key);
        EXPECT_EQ(labelText(sheet, "qrSizeLabel"), QStringLiteral("打印大小  %1 cm").arg(step.shown))
            << step.shown;
    }
    // A click on the track beyond the thumb is one step too.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2));
    EXPECT_EQ(labelText(sheet, "qrSizeLabel"), "打印大小  5.0 cm");
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(labelText(sheet, "qrSizeLabel"), "打印大小  4.5 cm");
    EXPECT_EQ(StudentQRPrintPref::sideCM(), 4.5);
    // Still the three pages of 3.5 cm. This check has to come before the wait below, which gives
    // the previews time to follow.
    EXPECT_EQ(captions(sheet).size(), 3);
    // Four pages for 37 students means 10 to 12 codes fit on one page at 4.5 cm.
    ASSERT_TRUE(showsPages(sheet, 4));

    // Releasing the thumb draws at once.
    QTest::keyClick(slider, Qt::Key_End);
    // Key presses do not emit sliderReleased, so the test emits it to stand for letting go of the
    // thumb. At 7.0 cm 4 codes fit a page, and 37 students need 10 pages.
    Q_EMIT slider->sliderReleased();
    ASSERT_TRUE(showsPages(sheet, 10));
    EXPECT_EQ(labelText(sheet, "qrMetaLabel"), "码边长 7.0 cm  ·  姓名+学号  ·  一页 4 人  ·  共 37 人 / 10 页");

    press(sheet, "qrPdfButton");
    const QStringList pdf = sharedFiles();
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf.first().endsWith("_2025-03-05.pdf"));
    ShareSheet::closeAll();
    ASSERT_TRUE(UiTest::waitUntil([] { return ShareSheet::openSheets().isEmpty(); }));
    press(sheet, "qrImageButton");
    // The PDF was one file for all pages; the image export shares one file per page.
    EXPECT_EQ(sharedFiles().size(), 10);
    ShareSheet::closeAll();
    ASSERT_TRUE(UiTest::waitUntil([] { return ShareSheet::openSheets().isEmpty(); }));

    // Folders standing where the files go cannot be replaced.
    QFile::remove(pdf.first());
    // The exported file was removed first because a folder cannot be made where a file of that
    // name stands.
    QDir().mkpath(pdf.first());
    for (int page = 1; page <= 10; ++page) {
        QFile::remove(AppPaths::temporaryDirectory() + QStringLiteral("/班级二维码_默认班级_2025-03-05_%1.jpg").arg(page));
    }
    // Blocking page 1 alone is enough to make the image export report failure.
    QDir().mkpath(AppPaths::temporaryDirectory() + "/班级二维码_默认班级_2025-03-05_1.jpg");
    pressBar("qrPdfBarButton");
    EXPECT_EQ(answerAlert().value(0), "无法导出 PDF");
    press(sheet, "qrImageButton");
    EXPECT_EQ(answerAlert().value(0), "无法导出图片");
    EXPECT_EQ(top(), sheet);
}

TEST_F(StudentQRScreensTest, TheSheetScreenListsStudentsByNumber)
{
    for (const char* number : {"10", "A3", "2", "a3"}) {
        // A3 and a3 get the same name, so neither name nor number can settle which of them comes
        // first.
        addStudent(number == QStringLiteral("a3") || number == QStringLiteral("A3") ? "同名" : "学生", number);
    }
    QStringList storeOrder;
    // Records how the store itself orders the two, since the sheet is expected to keep that order
    // for a tie.
    for (const StudentListItem& student : StudentStore::shared().list()) {
        if (student.studentNo.compare("a3", Qt::CaseInsensitive) == 0) {
            storeOrder.append(student.studentNo);
        }
    }
    StudentQRRosterViewController* sheet = openSheet();
    QStringList numbers;
    for (const StudentListItem& student : sheet->students()) {
        numbers.append(student.studentNo);
    }
    // 2 comes before 10, so numbers are compared by value and not as text, where "10" would lead.
    EXPECT_EQ(numbers, QStringList({"2", "10"}) + storeOrder);
}

TEST_F(StudentQRScreensTest, AnEmptyClassShowsNoPagesAndNoClassClosesTheScreen)
{
    StudentQRRosterViewController* sheet = openSheet();
    EXPECT_EQ(labelText(sheet, "qrMetaLabel"), "码边长 3.5 cm  ·  姓名+学号  ·  一页 16 人  ·  共 0 人 / 0 页");
    // Gives a delayed preview or alert time to turn up before the checks that there is none.
    QTest::qWait(300);
    EXPECT_TRUE(captions(sheet).isEmpty());
    EXPECT_EQ(UiTest::visibleMessageBox(), nullptr);
    EXPECT_FALSE(barButtonEnabled("qrPdfBarButton"));
    EXPECT_FALSE(sheet->findChild<QAbstractButton*>("qrPdfButton")->isEnabled());
    EXPECT_FALSE(sheet->findChild<QAbstractButton*>("qrImageButton")->isEnabled());
    nav->pop();

    forgetCurrentClass();
    // Closing may delete the screen. The QPointer then becomes null, and the comparison with top()
    // below still works without touching freed memory.
    QPointer<ViewController> closing = openSheet();
    EXPECT_EQ(answerAlert(), QStringList({"无法生成", "请先创建班级"}));
    EXPECT_TRUE(UiTest::waitUntil([&] { return top() != closing.data(); }));
}

TEST_F(StudentQRScreensTest, TheCardScreenShowsAndSharesOneStudentsCard)
{
    addStudent("张三", "07");
    const StudentListItem student = StudentStore::shared().list().first();
    FeatureWiring::ensureInstalled();
    auto* card = push(static_cast<StudentQRViewController*>(ScreenRegistry::shared().studentQR(student)));
    EXPECT_EQ(card->title(), "张三");
    EXPECT_EQ(card->cardImage().size(), QSize(1440, 1960));
    EXPECT_EQ(labelText(card, "studentQRHint"),
              "打印或发到家长手机，剪开贴在作业本封面。码只表示这个学生，换班或删除后旧码会失效。");
    pressBar("studentQRShare");
    const QStringList files = sharedFiles();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files.first()).fileName(), "二维码_07_张三.jpg");
    // Decoding the shared file proves the code survives the export. It holds the class and student
    // ids, not the name or number.
    EXPECT_EQ(zbarTexts(files), QStringList{"kivora.ostrel://s?c=" + classId + "&u=" + student.localId});
    ShareSheet::closeAll();

    // A namesake joins: the screen says which 张三's card it shows.
    addStudent("张三", "08");
    // The record was read before the namesake joined, so the number in the title has to come from
    // a look at the current roster.
    EXPECT_EQ(push(new StudentQRViewController(student))->title(), "张三（07）");

    forgetCurrentClass();
    QPointer<ViewController> closing = push(new StudentQRViewController(student));
    EXPECT_EQ(answerAlert(), QStringList({"无法生成二维码", "请先创建班级"}));
    EXPECT_TRUE(UiTest::waitUntil([&] { return top() != closing.data(); }));
}
