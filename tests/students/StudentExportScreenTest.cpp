/*
 * Drives the archive export page through its rows and buttons and checks what it remembers,
 * refuses and shares. openExport puts a page on the navigation stack and keeps it in screen, which
 * the helpers that read ticks and click rows then use, so screen must be set before they run. The
 * choice of rows is checked both on the page and in UserDefaults, because it belongs to no single
 * student. Open share sheets are tracked outside the page, so they are closed between exports and
 * again at teardown.
 */
#include "ArchiveScreenFixture.h"
#include "platform/UserDefaults.h"
#include "storage/StudentArchiveExportPref.h"
#include "students/StudentDetailViewController.h"
#include "students/StudentExportViewController.h"
#include "ui_kit/ShareSheet.h"

#include <QLabel>

class StudentExportScreenTest : public ArchiveScreenFixture {
protected:
    StudentExportViewController* openExport(const QString& localId)
    {
        screen = open(new StudentExportViewController(localId));
        return screen;
    }

    // The rows that show a tick, by title.
    QStringList ticked() const
    {
        QStringList titles;
        // Row numbers 0 to 7 cover the eight titles of kAll, in the same order. A row counts as
        // ticked when its check label holds a pixmap.
        for (int raw = 0; raw < 8; ++raw) {
            QWidget* row = screen->findChild<QWidget*>(QStringLiteral("exportRow_%1").arg(raw));
            if (!row->findChild<QLabel*>("exportRowCheck")->pixmap().isNull()) {
                titles << row->findChild<QLabel*>("exportRowTitle")->text();
            }
        }
        return titles;
    }

    QString barTitle() const
    {
        return nav->navigationBar()->findChild<QToolButton*>("exportSelectAllButton")->text();
    }

    void clickRow(int raw)
    {
        QTest::mouseClick(screen->findChild<QWidget*>(QStringLiteral("exportRow_%1").arg(raw)), Qt::LeftButton);
        QApplication::processEvents();
    }

    void press(const QString& objectName)
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(objectName), Qt::LeftButton);
    }

    void TearDown() override
    {
        // Closed before the base teardown, so that no sheet stays open into the next test.
        ShareSheet::closeAll();
        ArchiveScreenFixture::TearDown();
    }

    StudentExportViewController* screen = nullptr;
};

const QStringList kAll{"基本信息", "考勤", "在校表现", "成绩波动", "错题", "评语", "积分", "住宿信息"};

TEST_F(StudentExportScreenTest, TheChoiceIsRememberedForEveryStudent)
{
    const QString zhang = addStudent("张三", "1");
    const QString li = addStudent("李四", "2");
    auto* archive = open(new StudentDetailViewController(zhang));
    QTest::mouseClick(nav->navigationBar()->findChild<QToolButton*>("archiveExportButton"), Qt::LeftButton);
    screen = qobject_cast<StudentExportViewController*>(top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), "导出档案");
    EXPECT_EQ(ticked(), kAll);
    EXPECT_EQ(barTitle(), "取消全选");

    clickRow(1);
    EXPECT_EQ(barTitle(), "全选");
    // Popping does not update screen, so openExport has to run before ticked or barTitle is used
    // again.
    nav->pop(archive);
    openExport(li);
    EXPECT_EQ(ticked(), QStringList({"基本信息", "在校表现", "成绩波动", "错题", "评语", "积分", "住宿信息"}));

    // With row 1 still unticked the button reads 全选, so this press ticks everything and the next
    // one clears it.
    pressBar("exportSelectAllButton");
    EXPECT_EQ(ticked(), kAll);
    pressBar("exportSelectAllButton");
    EXPECT_TRUE(ticked().isEmpty());
    // A cleared choice is stored as an empty list. A missing value would read as an invalid
    // QVariant and fail here, so "nothing ticked" stays distinct from "never chosen".
    EXPECT_EQ(UserDefaults::standard().value(StudentArchiveExportPref::key), QVariant(QVariantList()));
    nav->pop(screen);
    openExport(zhang);
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_EQ(barTitle(), "全选");
}

TEST_F(StudentExportScreenTest, ExportingNothingIsRefusedWithoutAShareSheet)
{
    StudentArchiveExportPref::save({});
    openExport(addStudent("张三", "1"));
    press("exportPdfButton");
    EXPECT_EQ(SheetDriver::answerAlert(), QStringList({"无法导出", "请至少勾选一项内容"}));
    EXPECT_TRUE(ShareSheet::openSheets().isEmpty());
}

TEST_F(StudentExportScreenTest, EachExportReachesTheShareSheet)
{
    openExport(addStudent("张三", "1"));
    const struct {
        QString button;
        QString suffix;
    } exports[] = {{"exportPdfButton", ".pdf"},
                   {"exportWordButton", ".docx"},
                   {"exportExcelButton", ".xlsx"},
                   {"exportImageButton", ".jpg"}};
    for (const auto& each : exports) {
        press(each.button);
        // The sheet may come up well after the press, hence the wait of up to 20 seconds. It has
        // to be an ASSERT, because first() below needs a non-empty list.
        ASSERT_TRUE(UiTest::waitUntil([] { return !ShareSheet::openSheets().isEmpty(); }, 20000)) << each.button.toStdString();
        const QStringList paths = ShareSheet::openSheets().first()->filePaths();
        EXPECT_EQ(paths.size(), 1);
        EXPECT_TRUE(paths.value(0).endsWith("档案_张三_2025-03-05" + each.suffix)) << paths.value(0).toStdString();
        ShareSheet::closeAll();
        // The next round waits for any open sheet, so this one must be gone first or its file
        // would be checked against the wrong suffix.
        QApplication::processEvents();
    }
}
