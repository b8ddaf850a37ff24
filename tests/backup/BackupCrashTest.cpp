#include "BackupTestSupport.h"
#include "DatabaseHolder.h"
#include "UiTestHelpers.h"
#include "backup/AppBackupService.h"
#include "backup/BackupDisk.h"
#include "backup/BackupRecovery.h"
#include "backup/BackupRestoreJournal.h"
#include "platform/KivoraError.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

const char* const kChildHome = "KIVORA_CRASH_CHILD_HOME";
const char* const kChildPackage = "KIVORA_CRASH_CHILD_PACKAGE";
const char* const kChildWork = "KIVORA_CRASH_CHILD_WORK";

// What the teacher would find: every student of every class, the photo
// folders and the current class.
struct Installation {
    QStringList students;
    QStringList photos;
    QString currentClass;

    bool operator==(const Installation&) const = default;
};

void PrintTo(const Installation& installation, std::ostream* os)
{
    *os << installation.students.join(',').toStdString() << " | "
        << installation.photos.join(", ").toStdString() << " | " << installation.currentClass.toStdString();
}

// The disk under a restore, holding its first write until the test lets go,
// so the test can act while the restore is under way.
class HeldDisk {
public:
    HeldDisk()
    {
        BackupDisk::simulate({}, [this](QIODevice& file) { return std::make_unique<Device>(file, *this); });
    }
    ~HeldDisk() { BackupDisk::simulate({}, {}); }
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;

    bool reached() { return reached_.tryAcquire(1, 60000); }
    void letGo() { gate_.release(); }

private:
    class Device final : public QIODevice {
    public:
        Device(QIODevice& target, HeldDisk& disk)
            : target_(target)
            , disk_(disk)
        {
            open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 length) override
        {
            if (!disk_.held_.exchange(true)) {
                disk_.reached_.release();
                disk_.gate_.acquire();
            }
            return target_.write(data, length);
        }

    private:
        QIODevice& target_;
        HeldDisk& disk_;
    };

    std::atomic_bool held_{false};
    QSemaphore reached_;
    QSemaphore gate_;
};

// The restore of the child process, killed by the step named in
// KIVORA_BACKUP_KILL_AT. Started only by the test below.
TEST(BackupCrashChild, RunsTheWorkItIsGiven)
{
    const QString home = qEnvironmentVariable(kChildHome);
    if (home.isEmpty()) {
        GTEST_SKIP() << "started by BackupCrashTest in a process of its own";
    }
    resetKivoraSharedState(home);
    const QString work = qEnvironmentVariable(kChildWork);
    QString outcome;
    if (work == "start") {
        StudentStore::shared().migrate();
        outcome = BackupRecovery::finishInterrupted().value_or("settled");
    } else {
        try {
            AppBackupService::importZip(qEnvironmentVariable(kChildPackage), work == "replace");
            outcome = "restored";
        } catch (const KivoraError& error) {
            outcome = error.userMessage();
        }
    }
    std::fputs(("outcome: " + outcome + "\n").toUtf8().constData(), stdout);
}

class BackupCrashTest : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        // The package: two students and photos in two folders.
        db().execute("UPDATE school_classes SET name = '新班'");
        addStudent("新一", "1");
        addStudent("新二", "2");
        writeFile(photosFolder() + "/new.jpg", jpeg("new-photo"));
        writeFile(documentsPath() + "/scenery_photos/" + classId + "/s.jpg", jpeg("new-scenery"));
        packagePath = homePath() + "/new.zip";
        QFile::copy(AppBackupService::exportZip(), packagePath);
    }

    // A fresh installation in a folder of its own: one class with one
    // student, a photo and a media file, the old photo also under the name
    // the package uses.
    std::unique_ptr<QTemporaryDir> oldInstallation()
    {
        auto home = std::make_unique<QTemporaryDir>();
        resetKivoraSharedState(home->path());
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        const QString oldClass = ClassStore::shared().currentClassId();
        oldClassId = oldClass;
        db().execute("UPDATE school_classes SET name = '旧班'");
        addStudent("旧生", "9");
        const QString documents = home->path() + "/Documents";
        writeFile(documents + "/mistake_photos/" + oldClass + "/old.jpg", "old-photo");
        writeFile(documents + "/mistake_photos/" + classId + "/new.jpg", "old-under-new-name");
        writeFile(documents + "/worklog_media/" + oldClass + "/w.m4a", "old-media");
        return home;
    }

    // The old class's id, which differs from one installation to the next,
    // reads as "旧班".
    Installation installation(const QString& home) const
    {
        Installation seen;
        seen.students = db().query("SELECT name FROM students ORDER BY name", {},
                                   [](const SQLiteRow& row) { return row.text(0); });
        seen.photos = photoTree(home + "/Documents").replaceInStrings(oldClassId, "旧班");
        seen.photos.sort();
        seen.currentClass = ClassStore::shared().currentClassId().replace(oldClassId, "旧班");
        return seen;
    }

    // Runs the work in a child process, to its end or to the step that kills
    // it, and returns the outcome it reports.
    QString runChild(const QString& home, const QString& work, const QString& killStep = {},
                     const QString& package = {})
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildHome, home);
        environment.insert(kChildPackage, package.isEmpty() ? packagePath : package);
        environment.insert(kChildWork, work);
        environment.insert("KIVORA_BACKUP_KILL_AT", killStep);
        // The child runs one named test, whichever share of tests ctest gave us.
        environment.remove("GTEST_TOTAL_SHARDS");
        environment.remove("GTEST_SHARD_INDEX");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=BackupCrashChild.RunsTheWorkItIsGiven", "--gtest_brief=1"});
        EXPECT_TRUE(child.waitForFinished(60000));
        if (!killStep.isEmpty()) {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit)
                << work.toStdString() << " not stopped at " << killStep.toStdString();
        }
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        const qsizetype at = output.indexOf("outcome: ");
        return at < 0 ? QString() : output.mid(at + 9).section('\n', 0, 0);
    }

    // Runs the work in a child process that the named step kills.
    void runKilled(const QString& home, const QString& work, const QString& step, const QString& package = {})
    {
        SQLiteDatabase::shared().releaseForSuspend();
        runChild(home, work, step, package);
    }

    // Starts as the program does, and reports what the teacher finds.
    Installation startedAfresh(const QString& home)
    {
        resetKivoraSharedState(home);
        StudentStore::shared().migrate();
        BackupRecovery::finishInterrupted();
        EXPECT_EQ(restoreLeftovers(home + "/Documents"), QStringList());
        return installation(home);
    }

    QString packagePath;
    QString oldClassId;
};

// A restore killed at any step, from staging to after the commit, is whole
// after the next start: the database and the photo folders are both the old
// ones or both the package's.
TEST_F(BackupCrashTest, AKilledRestoreIsFinishedOrUndoneAtTheNextStart)
{
    struct Step {
        const char* name;
        bool landed;
    };
    const Step steps[] = {
        {"staging", false}, {"staged", false},  {"journal", false},       {"rows", false},
        {"aside", false},   {"swapped", false}, {"before-commit", false}, {"landed", true},
        {"settings", true}, {"cleared", true},
    };
    for (const QString mode : {"replace", "merge"}) {
        const auto reference = oldInstallation();
        const Installation before = installation(reference->path());
        AppBackupService::importZip(packagePath, mode == "replace");
        EXPECT_EQ(restoreLeftovers(reference->path() + "/Documents"), QStringList());
        const Installation after = installation(reference->path());
        ASSERT_NE(before, after);
        ASSERT_TRUE(after.students.contains("新一"));

        for (const Step& step : steps) {
            const auto home = oldInstallation();
            runKilled(home->path(), mode, step.name);
            EXPECT_EQ(startedAfresh(home->path()), step.landed ? after : before)
                << mode.toStdString() << " killed at " << step.name;
        }
    }
}

// A start that is itself killed while it undoes a restore leaves the undoing
// to the next start.
TEST_F(BackupCrashTest, AKilledStartLeavesTheUndoingToTheNextOne)
{
    const auto home = oldInstallation();
    const Installation before = installation(home->path());
    runKilled(home->path(), "replace", "swapped");
    runKilled(home->path(), "start", "put-back");
    EXPECT_EQ(startedAfresh(home->path()), before);
}

// The journal names the restore it belongs to: a second restore killed at
// the swap goes back to what the first one, which landed, had made.
TEST_F(BackupCrashTest, ASecondRestoreKilledAtTheSwapGoesBackToTheFirstOnesResult)
{
    db().execute("UPDATE school_classes SET name = '又一班'");
    addStudent("新三", "3");
    writeFile(photosFolder() + "/second.jpg", jpeg("second-photo"));
    writeFile(documentsPath() + "/worklog_media/" + classId + "/w2.m4a", "second-media");
    const QString secondPackage = homePath() + "/second.zip";
    QFile::copy(AppBackupService::exportZip(), secondPackage);

    for (const char* step : {"aside", "swapped"}) {
        const auto home = oldInstallation();
        AppBackupService::importZip(packagePath, true);
        const Installation afterFirst = installation(home->path());
        ASSERT_TRUE(afterFirst.students.contains("新一"));
        ASSERT_FALSE(afterFirst.students.contains("新三"));

        runKilled(home->path(), "replace", step, secondPackage);
        EXPECT_EQ(startedAfresh(home->path()), afterFirst) << "killed at " << step;
    }
}

// A journal damaged to name a folder outside the photo folders is not
// followed: nothing outside Documents changes.
TEST_F(BackupCrashTest, ADamagedJournalChangesNothingOutsideDocuments)
{
    const QJsonArray outside{"../outside"};
    const QJsonArray photos{"mistake_photos"};
    const struct {
        const char* what;
        QJsonObject journal;
    } cases[] = {
        {"a folder of its own outside", {{"id", "k1"}, {"swapped", outside}, {"existed", QJsonArray()}}},
        {"a folder put back from outside", {{"id", "k1"}, {"swapped", outside}, {"existed", outside}}},
        {"a folder that existed outside", {{"id", "k1"}, {"swapped", photos}, {"existed", outside}}},
        {"a way out through a photo folder",
         {{"id", "k1"}, {"swapped", QJsonArray{"mistake_photos/../../outside"}}, {"existed", QJsonArray()}}},
    };
    for (const auto& c : cases) {
        const auto home = oldInstallation();
        const Installation before = installation(home->path());
        writeFile(home->path() + "/outside/lesson-plan.docx", "the teacher's own file");
        writeFile(home->path() + "/outside/mistake_photos/x.jpg", "not the program's");
        // What "../outside" beside the aside folder would name.
        writeFile(home->path() + "/Documents/.backup-aside-k1/mistake_photos/x.jpg", "aside");
        writeFile(home->path() + "/Documents/outside/x.jpg", "inside Documents");
        const QStringList outsideBefore = filesUnder(home->path() + "/outside");
        writeFile(BackupRestoreJournal::path(), QJsonDocument(c.journal).toJson());

        BackupRecovery::finishInterrupted();
        EXPECT_EQ(filesUnder(home->path() + "/outside"), outsideBefore) << c.what;
        EXPECT_EQ(installation(home->path()), before) << c.what;
    }
}

// A restore that another program starts while one is under way here is
// refused before it changes anything, and so is the start of another
// program, which would settle the restore under way: the one restore lands
// whole.
TEST_F(BackupCrashTest, OneRestoreAtATimeWhicheverProgramStartsIt)
{
    const auto reference = oldInstallation();
    AppBackupService::importZip(packagePath, true);
    const Installation replaced = installation(reference->path());

    const auto home = oldInstallation();
    HeldDisk disk;
    auto restore =
        std::async(std::launch::async, [this] { return AppBackupService::importZip(packagePath, true); });
    const bool underWay = disk.reached();
    EXPECT_TRUE(underWay);
    if (underWay) {
        EXPECT_EQ(runChild(home->path(), "merge"), "正在处理另一个备份，请稍后再试。");
        EXPECT_EQ(runChild(home->path(), "start"), "数据正忙，请关闭其他使用本机数据的程序后重新打开。");
    }
    disk.letGo();
    // The restore tells the screens on this thread before it returns.
    ASSERT_TRUE(UiTest::waitUntil(
        [&] { return restore.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60000));
    EXPECT_TRUE(restore.get().startsWith("已用备份替换本机数据"));
    EXPECT_EQ(installation(home->path()), replaced);
    EXPECT_EQ(restoreLeftovers(home->path() + "/Documents"), QStringList());
}

// A start that cannot read the database (another program holds it) leaves an
// interrupted restore as it is and says so, for the program to quit; the next
// start settles it.
TEST_F(BackupCrashTest, AStartThatFindsTheDatabaseBusyLeavesTheRestoreAndSaysSo)
{
    const auto home = oldInstallation();
    const Installation before = installation(home->path());
    const QString documents = home->path() + "/Documents";
    runKilled(home->path(), "replace", "swapped");
    resetKivoraSharedState(home->path());
    const QStringList leftovers = restoreLeftovers(documents);
    const QStringList photos = photoTree(documents);
    ASSERT_FALSE(leftovers.isEmpty());
    {
        DatabaseHolder other(documents + "/" + SQLiteDatabase::fileName());
        ASSERT_TRUE(other.held());
        EXPECT_EQ(BackupRecovery::finishInterrupted(), "数据正忙，请关闭其他使用本机数据的程序后重新打开。");
        EXPECT_EQ(restoreLeftovers(documents), leftovers);
        EXPECT_EQ(photoTree(documents), photos);
    }
    EXPECT_EQ(startedAfresh(home->path()), before);
}

// A database held only a moment is asked again before the start gives up.
TEST_F(BackupCrashTest, AStartAsksABusyDatabaseAgain)
{
    const auto home = oldInstallation();
    const Installation before = installation(home->path());
    const QString documents = home->path() + "/Documents";
    runKilled(home->path(), "replace", "swapped");
    resetKivoraSharedState(home->path());
    auto other = std::make_unique<DatabaseHolder>(documents + "/" + SQLiteDatabase::fileName());
    ASSERT_TRUE(other->held());
    std::thread letGo([&other] {
        QThread::msleep(300);
        other.reset();
    });
    EXPECT_EQ(BackupRecovery::finishInterrupted(), std::nullopt);
    letGo.join();
    EXPECT_EQ(restoreLeftovers(documents), QStringList());
    EXPECT_EQ(installation(home->path()), before);
}

} // namespace
