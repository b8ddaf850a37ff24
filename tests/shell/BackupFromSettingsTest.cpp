/*
 * Runs a backup import from the settings hub to its finished alert, once merging and once
 * replacing. The fixture exports a package holding one student, and each round imports a fresh
 * copy of it through the backup screen. Both rounds share one store, so the second starts from
 * what the first left behind.
 */
#include "ShellScreenTest.h"
#include "backup/AppBackupService.h"
#include "backup/AppBackupViewController.h"
#include "shell/MineScreens.h"
#include "ui_kit/PickedFile.h"

#include <QFile>

namespace {

// 我的 → 数据备份: the import switches the class, which takes the screen off
// the pane before the import reports back.
class BackupFromSettingsTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        MineScreens::shared().appBackup = [] { return new AppBackupViewController; };
        // The student has to exist before the export, since the finished alert is later expected
        // to report one student.
        addStudent("s1", ClassStore::shared().currentClassId());
        packagePath = AppBackupService::exportZip();
    }
    void TearDown() override
    {
        MineScreens::shared().appBackup = {};
        ShellScreenTest::TearDown();
    }

    AppBackupViewController* openBackup()
    {
        MineViewController* hub = openHub();
        press(hub, "mineRow:数据备份");
        return qobject_cast<AppBackupViewController*>(top());
    }

    std::shared_ptr<PickedFile> pickedCopy() const
    {
        const QString copy = homePath() + "/picked.zip";
        // QFile::copy does not overwrite, so the copy from the previous round has to go first.
        // Importing a copy leaves the exported package untouched for the next round.
        QFile::remove(copy);
        QFile::copy(packagePath, copy);
        return std::make_shared<PickedFile>(copy, "picked.zip");
    }

    static bool finishedAlertShows()
    {
        return UiTest::waitUntil(
            [] {
                // Matches on the text because another box, such as the preview, may still be
                // visible while the import runs.
                QMessageBox* box = UiTest::visibleMessageBox();
                return box && box->text() == "导入完成";
            },
            15000);
    }

    QString packagePath;
};

TEST_F(BackupFromSettingsTest, MergeAndReplaceEndWithTheFinishedAlert)
{
    for (const QString& choice : {QStringLiteral("合并进现有数据"), QStringLiteral("用备份恢复本机")}) {
        SCOPED_TRACE(choice.toStdString());
        AppBackupViewController* screen = openBackup();
        ASSERT_NE(screen, nullptr);
        screen->importPicked(pickedCopy());
        QMessageBox* preview = UiTest::waitForMessageBox(5000);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->text(), "导入备份？");
        ASSERT_TRUE(UiTest::clickMessageBoxButton(preview, choice));
        // Only replacing asks a second time, as it empties the existing data first.
        if (choice == QStringLiteral("用备份恢复本机")) {
            QMessageBox* confirm = UiTest::waitForMessageBox();
            ASSERT_NE(confirm, nullptr);
            ASSERT_TRUE(UiTest::clickMessageBoxButton(confirm, "清空并导入"));
        }
        ASSERT_TRUE(finishedAlertShows());
        EXPECT_TRUE(UiTest::visibleMessageBox()->informativeText().contains("1 名学生"))
            << UiTest::visibleMessageBox()->informativeText().toStdString();
        EXPECT_TRUE(root->current() == FeatureDestination::home());
        // Closes the alert so that the next round's wait finds its own preview and not this box.
        answerAlert("知道了");
    }
}

} // namespace
