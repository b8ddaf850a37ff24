/*
 * Drives the backup screen through its visible widgets and checks both what is asked and what ends
 * up in the database. Files reach it in two ways, through importPicked on the screen or through
 * BackupIncoming::handle, and both lead to the same preview question, whose buttons the tests
 * click. Results appear through the event loop, so the tests poll with a time limit instead of
 * checking straight after a click. The fixture's package holds one student fewer than the
 * database, which lets a student count tell a replace from a merge.
 */
#include "BackupTestSupport.h"
#include "UiTestHelpers.h"
#include "backup/AppBackupService.h"
#include "backup/AppBackupViewController.h"
#include "backup/BackupIncoming.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/ProgressOverlay.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SimpleAlert.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Checks each visible top-level window and then the first descendant of that name. Returns null
// when neither is visible, so tests can use it to wait for a widget to appear or to go.
QWidget* visibleNamed(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        if (top->objectName() == name) {
            return top;
        }
        if (QWidget* child = top->findChild<QWidget*>(name); child && child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

class AppBackupScreenTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        window.setObjectName("mainWindow");
        // The window takes ownership of the screen, so the pointer kept here is only borrowed and
        // must not be deleted.
        window.setCentralWidget(screen = new AppBackupViewController);
        window.resize(800, 700);
        window.show();
        addStudent("安安", "1");
        // The export has to sit between the two students: the package then holds 安安 alone, while
        // the database goes on to hold 安安 and 波波.
        packagePath = AppBackupService::exportZip();
        addStudent("波波", "2");
    }

    void TearDown() override
    {
        // visibleNamed searches the whole application, so a sheet left open could satisfy a later
        // test's wait.
        ShareSheet::closeAll();
        BackupFixture::TearDown();
    }

    std::shared_ptr<PickedFile> pickedCopy()
    {
        const QString copy = homePath() + "/picked.zip";
        // QFile::copy refuses to overwrite, and a test may ask for a second copy under the same
        // name.
        QFile::remove(copy);
        QFile::copy(packagePath, copy);
        return std::make_shared<PickedFile>(copy, "picked.zip");
    }

    // How many "导入备份？" questions stand open.
    static int openPreviews()
    {
        int open = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            // The conditional applies to the whole && chain, so a window adds 1 only if it passes
            // all three checks.
            open += box && box->isVisible() && box->text() == "导入备份？" ? 1 : 0;
        }
        return open;
    }

    // Waits up to five seconds for a message box. A box with any other text gives null, just as no
    // box does.
    QMessageBox* previewAlert()
    {
        QMessageBox* box = UiTest::waitForMessageBox(5000);
        return box && box->text() == "导入备份？" ? box : nullptr;
    }

    qint64 students() { return count("SELECT COUNT(*) FROM students"); }

    QMainWindow window;
    AppBackupViewController* screen = nullptr;
    QString packagePath;
};

TEST_F(AppBackupScreenTest, ExportHandsThePackageToTheShareSheet)
{
    UiTest::findChild<QPushButton>(screen, "backupExportButton")->click();
    EXPECT_TRUE(UiTest::waitUntil([] { return visibleNamed("shareSheet") != nullptr; }, 10000));
}

TEST_F(AppBackupScreenTest, ReplaceAsksTwiceAndOnlyClearAndImportReplaces)
{
    screen->importPicked(pickedCopy());
    QMessageBox* preview = previewAlert();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->informativeText().contains("1 名学生"));
    // Made on this computer, not on a phone.
    EXPECT_TRUE(preview->informativeText().startsWith("来自电脑 · "))
        << preview->informativeText().toStdString();
    ASSERT_TRUE(UiTest::clickMessageBoxButton(preview, "用备份恢复本机"));
    QMessageBox* confirm = UiTest::waitForMessageBox();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "确定覆盖？");
    ASSERT_TRUE(UiTest::clickMessageBoxButton(confirm, "取消"));
    // Lets work queued by the click run first, so a replace started in spite of the cancel has a
    // chance to show in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(students(), 2);

    screen->importPicked(pickedCopy());
    preview = previewAlert();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(preview, "用备份恢复本机"));
    confirm = UiTest::waitForMessageBox();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(confirm, "清空并导入"));
    ASSERT_TRUE(UiTest::waitUntil([] {
        QMessageBox* box = UiTest::visibleMessageBox();
        return box && box->text() == "导入完成";
    }, 10000));
    // Only 安安 from the package remains; 波波, added after the export, is gone.
    EXPECT_EQ(students(), 1);
}

TEST_F(AppBackupScreenTest, MergeRunsAtOnceAndABrokenFileSaysItCannotBeRead)
{
    screen->importPicked(pickedCopy());
    QMessageBox* preview = previewAlert();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(preview, "合并进现有数据"));
    ASSERT_TRUE(UiTest::waitUntil([] {
        QMessageBox* box = UiTest::visibleMessageBox();
        return box && box->text() == "导入完成";
    }, 10000));
    // 安安 is in both the package and the database and must not be doubled: a count of 3 would mean
    // she was added again.
    EXPECT_EQ(students(), 2);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::visibleMessageBox(), "知道了"));

    const QString broken = homePath() + "/broken.zip";
    QFile file(broken);
    file.open(QIODevice::WriteOnly);
    file.write("not a zip");
    // Closing flushes the text to disk before the import opens the file.
    file.close();
    screen->importPicked(std::make_shared<PickedFile>(broken, "broken.zip"));
    ASSERT_TRUE(UiTest::waitUntil([] {
        QMessageBox* box = UiTest::visibleMessageBox();
        return box && box->text() == "无法读取备份";
    }, 5000));
    EXPECT_EQ(UiTest::visibleMessageBox()->informativeText(),
              "这个文件不是 zip 压缩包，或已损坏无法解压。请选择导出的备份文件。");
}

TEST_F(AppBackupScreenTest, AHandedOverFileClosesTheShareSheetAndPreviewsOnTheScreenOnView)
{
    UiTest::findChild<QPushButton>(screen, "backupExportButton")->click();
    // The sheet must be seen open first, or the later check that it has gone would prove nothing.
    ASSERT_TRUE(UiTest::waitUntil([] { return visibleNamed("shareSheet") != nullptr; }, 10000));
    BackupIncoming::handle(QUrl::fromLocalFile(packagePath));
    ASSERT_NE(previewAlert(), nullptr);
    EXPECT_TRUE(UiTest::waitUntil([] {
        return visibleNamed("shareSheet") == nullptr;
    }));
}

// A file handed over while the teacher answers a question or waits on long
// work is asked about once she is done, never over them: two questions on
// each other, or one over an import that drops its screen at the end, would
// leave a question whose buttons do nothing.
TEST_F(AppBackupScreenTest, AFileHandedOverWhileTheWindowIsBusyIsAskedAboutOnceItIsFree)
{
    BackupIncoming::handle(QUrl::fromLocalFile(packagePath));
    QMessageBox* first = previewAlert();
    ASSERT_NE(first, nullptr);
    BackupIncoming::handle(QUrl::fromLocalFile(packagePath));
    // Keeps the event loop running long enough for a wrongly stacked second question to show up.
    QTest::qWait(500);
    EXPECT_EQ(openPreviews(), 1);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(first, "取消"));
    ASSERT_TRUE(UiTest::waitUntil([] { return openPreviews() == 1; }, 5000)) << "the second file was dropped";
    ASSERT_TRUE(UiTest::clickMessageBoxButton(previewAlert(), "取消"));
    // No box may remain before the next stage, since a leftover preview would spoil its count of
    // 0.
    ASSERT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));

    QDialog* prompt = SimpleAlert::promptText(screen, "重命名", {}, {}, [](const QString&) {});
    BackupIncoming::handle(QUrl::fromLocalFile(packagePath));
    QTest::qWait(500);
    EXPECT_EQ(openPreviews(), 0) << "asked over a prompt";
    prompt->reject();
    ASSERT_TRUE(UiTest::waitUntil([] { return openPreviews() == 1; }, 5000));
    ASSERT_TRUE(UiTest::clickMessageBoxButton(previewAlert(), "取消"));
    ASSERT_TRUE(UiTest::waitUntil([] { return UiTest::visibleMessageBox() == nullptr; }));

    // The overlay alone stands in for long work; no import runs beneath it.
    ProgressOverlay* veil = ProgressOverlay::present(screen, "正在导入…");
    BackupIncoming::handle(QUrl::fromLocalFile(packagePath));
    QTest::qWait(500);
    EXPECT_EQ(openPreviews(), 0);
    veil->finish();
    EXPECT_NE(previewAlert(), nullptr);
}

} // namespace
