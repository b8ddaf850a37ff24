#include "shell/SingleInstance.h"

#include "KivoraTest.h"
#include "UiTestHelpers.h"
#include "platform/AppPaths.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

const char* const kStartHome = "KIVORA_START_CHILD_HOME";

void report(const QString& line)
{
    std::fputs((line + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class SingleInstanceTest : public KivoraTest {};

TEST_F(SingleInstanceTest, LaterStartHandsItsArgumentsToTheRunningOne)
{
    const QString name = SingleInstance::defaultServerName();
    SingleInstance running(name);
    SingleInstance later(name);
    // Given no running copy, a hand-over fails and the first copy starts listening
    EXPECT_FALSE(running.handOver({"x"}, 200));
    ASSERT_TRUE(running.listen());

    QList<QStringList> received;
    QObject::connect(&running, &SingleInstance::argumentsReceived,
                     [&](const QStringList& args) { received << args; });
    EXPECT_TRUE(later.handOver({"/tmp/备份.zip"}));
    ASSERT_TRUE(UiTest::waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList>{{"/tmp/备份.zip"}});
}

TEST_F(SingleInstanceTest, NamesDifferPerHomeFolder)
{
    const QString first = SingleInstance::defaultServerName();
    QTemporaryDir other;
    qputenv("KIVORA_HOME", other.path().toUtf8());
    EXPECT_NE(SingleInstance::defaultServerName(), first);
    qputenv("KIVORA_HOME", homePath().toUtf8());
}

// The program started in a process of its own, as the desktop starts it,
// telling the test what reaches it. Started only by the tests below.
TEST(SingleInstanceChild, StartsAsTheProgramDoes)
{
    const QString home = qEnvironmentVariable(kStartHome);
    if (home.isEmpty()) {
        GTEST_SKIP() << "started by SingleInstanceProcessTest in a process of its own";
    }
    resetKivoraSharedState(home);
    AppDelegate::hooks().handleIncomingFile = [](const QUrl& url) {
        report("received " + url.toLocalFile());
    };
    QTimer watch;
    bool windowShown = false;
    QObject::connect(&watch, &QTimer::timeout, [&windowShown] {
        if (!windowShown && AppDelegate::shared() && AppDelegate::shared()->window()) {
            windowShown = true;
            report("window");
        }
        if (QMessageBox* box = UiTest::visibleMessageBox()) {
            report("alert " + box->text());
            UiTest::clickMessageBoxButton(box, "知道了");
        }
    });
    watch.start(100);
    report(QStringLiteral("exit %1").arg(AppDelegate::run(*qApp)));
}

// The program run by the tests, each start with temporary and runtime
// folders of its own.
class StartedProgram {
public:
    StartedProgram(const QString& home, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kStartHome, home);
        environment.insert("TMPDIR", temporary_.path());
        environment.insert("XDG_RUNTIME_DIR", temporary_.path());
        environment.remove("GTEST_TOTAL_SHARDS");
        environment.remove("GTEST_SHARD_INDEX");
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(
            QCoreApplication::applicationFilePath(),
            QStringList{"--gtest_filter=SingleInstanceChild.StartsAsTheProgramDoes", "--gtest_brief=1"} +
                arguments);
    }
    ~StartedProgram()
    {
        process_.kill();
        process_.waitForFinished();
    }

    // Whether `line` came out before `timeoutMs` passed.
    bool says(const QString& line, int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!output_.split('\n').contains(line)) {
            if (deadline.hasExpired() ||
                (!process_.waitForReadyRead(100) && process_.state() == QProcess::NotRunning &&
                 !process_.bytesAvailable())) {
                return false;
            }
            output_ += QString::fromUtf8(process_.readAllStandardOutput());
        }
        return true;
    }
    // Stops it dead, as a kill or a power cut would.
    void kill()
    {
        process_.kill();
        process_.waitForFinished();
    }
    QString output() const { return output_; }

private:
    QTemporaryDir temporary_;
    QProcess process_;
    QString output_;
};

class SingleInstanceProcessTest : public KivoraTest {
protected:
    // Every name under the home folder.
    QStringList homeListing() const
    {
        QStringList names =
            QDir(homePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name :
             QDir(documentsPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            names << "Documents/" + name;
        }
        return names;
    }
};

// One running copy per data folder, found whatever temporary and runtime
// folders a start is given; a copy stopped dead leaves nothing that keeps
// the next start out.
TEST_F(SingleInstanceProcessTest, ALaterStartOnTheSameDataHandsItsFileToTheRunningCopy)
{
    {
        StartedProgram killed(homePath());
        ASSERT_TRUE(killed.says("window")) << killed.output().toStdString();
        killed.kill();
    }
    // Stopped while it was taking the lock of a preferences file: the lock
    // is left empty, with no owner Qt could find dead.
    for (const QString name : {"kivora.ini.lock", "group.kivora.ostrel.ini.lock"}) {
        QFile lock(AppPaths::preferencesDirectory() + "/" + name);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    StartedProgram running(homePath());
    ASSERT_TRUE(running.says("window")) << running.output().toStdString();

    const QString backup = homePath() + "/班级备份.zip";
    StartedProgram later(homePath(), {backup});
    EXPECT_TRUE(later.says("exit 0")) << later.output().toStdString();
    EXPECT_FALSE(later.output().contains("window"));
    EXPECT_TRUE(running.says("received " + backup)) << running.output().toStdString();
}

// A running copy that does not answer (its socket gone) still keeps a later
// start off the data: it says so and leaves the folder as it found it.
TEST_F(SingleInstanceProcessTest, ALaterStartThatCannotReachTheRunningCopySaysSoAndTouchesNothing)
{
    SingleInstance running(SingleInstance::defaultServerName());
    ASSERT_TRUE(running.claim());
    const QStringList before = homeListing();

    StartedProgram later(homePath(), {homePath() + "/班级备份.zip"});
    EXPECT_TRUE(later.says("alert Kivora 已在使用这份数据，请先关闭另一个窗口。"))
        << later.output().toStdString();
    EXPECT_TRUE(later.says("exit 1")) << later.output().toStdString();
    EXPECT_FALSE(later.output().contains("window"));
    EXPECT_EQ(homeListing(), before);
}

} // namespace
