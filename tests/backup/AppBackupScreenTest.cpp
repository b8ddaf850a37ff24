#include "BackupTestSupport.h"
#include "UiTestHelpers.h"
#include "backup/AppBackupService.h"
#include "backup/AppBackupViewController.h"
#include "backup/BackupIncoming.h"
#include "ui_kit/PickedFile.h"
#include "ui_kit/ShareSheet.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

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
        window.setCentralWidget(screen = new AppBackupViewController);
        window.resize(800, 700);
        window.show();
        addStudent("安安", "1");
        packagePath = AppBackupService::exportZip();
        addStudent("波波", "2");
    }

    void TearDown() override
    {
        ShareSheet::closeAll();
        BackupFixture::TearDown();
    }

    std::shared_ptr<PickedFile> pickedCopy()
    {
        const QString copy = homePath() + "/picked.zip";
        QFile::remove(copy);
        QFile::copy(packagePath, copy);
        return std::make_shared<PickedFile>(copy, "picked.zip");
    }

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
    EXPECT_EQ(students(), 2);
    ASSERT_TRUE(UiTest::clickMessageBoxButton(UiTest::visibleMessageBox(), "知道了"));

    const QString broken = homePath() + "/broken.zip";
    QFile file(broken);
    file.open(QIODevice::WriteOnly);
    file.write("not a zip");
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
    ASSERT_TRUE(UiTest::waitUntil([] { return visibleNamed("shareSheet") != nullptr; }, 10000));
    BackupIncoming::handle(QUrl::fromLocalFile(packagePath));
    ASSERT_NE(previewAlert(), nullptr);
    EXPECT_TRUE(UiTest::waitUntil([] {
        return visibleNamed("shareSheet") == nullptr;
    }));
}

} // namespace
