#include "shell/SingleInstance.h"

#include "KivoraTest.h"
#include "LocalSocketFaults.h"
#include "NoFileLocks.h"
#include "UiTestHelpers.h"
#include "platform/AppPaths.h"
#include "shell/AppDelegate.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/StudentStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <linux/capability.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kStartHome = "KIVORA_START_CHILD_HOME";
// Set for a start on a file system that makes no locks.
const char* const kNoFileLocks = "KIVORA_START_CHILD_NO_FILE_LOCKS";
// Set for a start that, run as root, is held to the files' permissions as
// any other user is.
const char* const kUnprivileged = "KIVORA_START_CHILD_UNPRIVILEGED";
// Set for a start on a machine too loaded to accept its connect in time.
const char* const kSlowConnect = "KIVORA_START_CHILD_SLOW_CONNECT";
// Set for a start that cannot make a local socket.
const char* const kNoSockets = "KIVORA_START_CHILD_NO_SOCKETS";
const QString inUseAlert = "alert Kivora 已在使用这份数据，请先关闭另一个窗口。";
const uid_t anotherUser = 65534;

void report(const QString& line)
{
    std::fputs((line + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void dropPrivileges()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capset, &header, none) != 0) {
        report("privileges kept");
    }
}

class SingleInstanceTest : public KivoraTest {};

TEST_F(SingleInstanceTest, ALaterStartHandsItsArgumentsToTheRunningOneAndIsAnswered)
{
    const QString folder = AppPaths::documentsDirectory();
    SingleInstance running(folder);
    // Given no running copy, a hand-over finds none and the first copy starts listening
    EXPECT_EQ(running.handOver({"x"}, 200), SingleInstance::HandOver::NoneRunning);
    ASSERT_EQ(running.listen(), SingleInstance::Listen::Listening);

    QList<QStringList> received;
    QObject::connect(&running, &SingleInstance::argumentsReceived,
                     [&](const QStringList& args) { received << args; });
    // The later start waits for the answer, so it runs beside this thread's events
    std::future<SingleInstance::HandOver> handed = std::async(
        std::launch::async, [folder] { return SingleInstance(folder).handOver({"/tmp/备份.zip"}, 5000); });
    ASSERT_TRUE(UiTest::waitUntil(
        [&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_EQ(handed.get(), SingleInstance::HandOver::Answered);
    // Acted on once the later start has said it heard the answer
    ASSERT_TRUE(UiTest::waitUntil([&] { return !received.isEmpty(); }, 10000));
    EXPECT_EQ(received, QList<QStringList>{{"/tmp/备份.zip"}});
}

// Without a lock, listening is the claim: two starts a moment apart (a
// double click) are one copy that runs and one that hands over, even when the
// first has not yet set itself up.
TEST_F(SingleInstanceTest, WithoutALockTheStartThatListensFirstRunsAlone)
{
    const QString folder = AppPaths::documentsDirectory();
    ASSERT_TRUE(QDir().mkpath(folder + "/.kivora-instance.lock"));
    SingleInstance first(folder);
    ASSERT_EQ(first.start({}, 1000), SingleInstance::Start::OnlyCopy);

    QList<QStringList> received;
    QObject::connect(&first, &SingleInstance::argumentsReceived,
                     [&](const QStringList& args) { received << args; });
    std::future<SingleInstance::Start> second = std::async(
        std::launch::async, [folder] { return SingleInstance(folder).start({"/tmp/备份.zip"}, 5000); });
    ASSERT_TRUE(UiTest::waitUntil(
        [&] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_EQ(second.get(), SingleInstance::Start::HandedOver);
    ASSERT_TRUE(UiTest::waitUntil([&] { return !received.isEmpty(); }, 10000));
    EXPECT_EQ(received, QList<QStringList>{{"/tmp/备份.zip"}});
}

// The socket belongs to the folder: every path that leads to it names the
// same socket, and another folder another one.
TEST_F(SingleInstanceTest, TheSocketIsNamedAfterTheDataFolder)
{
    const QString folder = homePath() + "/Documents";
    const QString other = homePath() + "/Other";
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(other));
    ASSERT_TRUE(QFile::link(folder, homePath() + "/Link"));

    EXPECT_EQ(SingleInstance::serverName(homePath() + "/Link"), SingleInstance::serverName(folder));
    EXPECT_EQ(SingleInstance::serverName(homePath() + "/Other/../Documents"),
              SingleInstance::serverName(folder));
    EXPECT_NE(SingleInstance::serverName(other), SingleInstance::serverName(folder));
}

// The program started in a process of its own, as the desktop starts it,
// telling the test what reaches it. Started only by the tests below.
TEST(SingleInstanceChild, StartsAsTheProgramDoes)
{
    const QString home = qEnvironmentVariable(kStartHome);
    if (home.isEmpty()) {
        GTEST_SKIP() << "started by SingleInstanceProcessTest in a process of its own";
    }
    if (qEnvironmentVariableIsSet(kNoFileLocks)) {
        NoFileLocks::simulate();
    }
    if (qEnvironmentVariableIsSet(kSlowConnect)) {
        LocalSocketFaults::simulateSlowConnect();
    }
    if (qEnvironmentVariableIsSet(kNoSockets)) {
        LocalSocketFaults::simulateNoSockets();
    }
    if (qEnvironmentVariableIsSet(kUnprivileged)) {
        dropPrivileges();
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
    // `marks` name the variables of the start's circumstances.
    StartedProgram(const QString& home, const QStringList& arguments = {}, const QStringList& marks = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kStartHome, home);
        for (const QString& mark : marks) {
            environment.insert(mark, "1");
        }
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
    // Freezes it, as a hung program is, once the system has stopped it; and
    // lets it go on. Only a copy that still runs is signalled: one that has
    // ended has the id 0, which kill() takes for the test program's whole
    // process group, ctest and the other tests included.
    bool stop()
    {
        if (!signalled(SIGSTOP)) {
            return false;
        }
        const QDeadlineTimer deadline(30000);
        for (char state = stateLetter(); state != 'T'; state = stateLetter()) {
            // Z: it ended meanwhile, and what ran after it must not be
            // taken for a later start that met a stopped copy.
            if (state == 0 || state == 'Z' || deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(10);
        }
        return true;
    }
    bool resume() { return signalled(SIGCONT); }
    QString output() const { return output_; }

private:
    bool signalled(int signal)
    {
        const auto pid = pid_t(process_.processId());
        return process_.state() == QProcess::Running && pid > 0 && ::kill(pid, signal) == 0;
    }
    // The state letter the kernel shows for it (T once a stop has taken
    // hold, Z once it has ended), 0 when it is gone.
    char stateLetter() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process_.processId()));
        if (!stat.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QByteArray line = stat.readAll();
        const qsizetype afterName = line.lastIndexOf(')');
        return afterName > 0 && afterName + 2 < line.size() ? line.at(afterName + 2) : char(0);
    }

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
    SingleInstance running(AppPaths::documentsDirectory());
    ASSERT_EQ(running.claim(), FileLock::Result::Taken);
    const QStringList before = homeListing();

    StartedProgram later(homePath(), {homePath() + "/班级备份.zip"});
    EXPECT_TRUE(later.says("alert Kivora 已在使用这份数据，请先关闭另一个窗口。"))
        << later.output().toStdString();
    EXPECT_TRUE(later.says("exit 1")) << later.output().toStdString();
    EXPECT_FALSE(later.output().contains("window"));
    EXPECT_EQ(homeListing(), before);
}

// A copy that holds the data but does not answer (hung, stopped, busy past
// the wait) keeps a later start out, and the later start says so instead of
// leaving without a word.
TEST_F(SingleInstanceProcessTest, ALaterStartThatARunningCopyDoesNotAnswerSaysSo)
{
    StartedProgram running(homePath());
    ASSERT_TRUE(running.says("window")) << running.output().toStdString();
    ASSERT_TRUE(running.stop()) << running.output().toStdString();

    StartedProgram later(homePath(), {homePath() + "/班级备份.zip"});
    EXPECT_TRUE(later.says("alert Kivora 已在使用这份数据，请先关闭另一个窗口。"))
        << later.output().toStdString();
    EXPECT_TRUE(later.says("exit 1")) << later.output().toStdString();
    EXPECT_FALSE(later.output().contains("window"));
    ASSERT_TRUE(running.resume()) << running.output().toStdString();
}

// A start that gave up on a stopped copy and said so is over: when the copy
// goes on, the file that start carried is not opened behind the teacher's
// back, while a file handed over afterwards is.
TEST_F(SingleInstanceProcessTest, AFileWhoseStartGaveUpIsNotOpenedWhenTheCopyGoesOn)
{
    StartedProgram running(homePath());
    ASSERT_TRUE(running.says("window")) << running.output().toStdString();
    ASSERT_TRUE(running.stop()) << running.output().toStdString();
    const QString refused = homePath() + "/第一份备份.zip";
    {
        StartedProgram later(homePath(), {refused});
        ASSERT_TRUE(later.says(inUseAlert)) << later.output().toStdString();
        ASSERT_TRUE(later.says("exit 1")) << later.output().toStdString();
    }
    ASSERT_TRUE(running.resume()) << running.output().toStdString();

    const QString handed = homePath() + "/第二份备份.zip";
    StartedProgram next(homePath(), {handed});
    EXPECT_TRUE(next.says("exit 0")) << next.output().toStdString();
    EXPECT_TRUE(running.says("received " + handed)) << running.output().toStdString();
    EXPECT_FALSE(running.output().contains("received " + refused)) << running.output().toStdString();
}

// A second way to a folder: a bind mount, made in a mount namespace of this
// test program's own so that nothing outside it ever sees the mount.
class BindMount {
public:
    BindMount(const QString& folder, const QString& mountPoint)
        : mountPoint_(QFile::encodeName(mountPoint))
    {
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        mounted_ = privateMounts && QDir().mkpath(mountPoint) &&
                   ::mount(QFile::encodeName(folder).constData(), mountPoint_.constData(), nullptr, MS_BIND,
                           nullptr) == 0;
    }
    ~BindMount()
    {
        if (mounted_) {
            ::umount2(mountPoint_.constData(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray mountPoint_;
    bool mounted_ = false;
};

// Wherever the lock cannot be taken beside the data (a folder stands at its
// path, or the file system makes none), however long the data folder's path
// and whichever way a start reaches the folder, the running copy is found by
// its socket: the first start runs and listens, a later one hands its file
// over.
TEST_F(SingleInstanceProcessTest, TheFirstStartRunsAndALaterOneHandsOver)
{
    const struct {
        const char* name;
        QString homeFolder;
        bool lockPathTaken;
        QStringList marks;
        bool laterThroughSecondMount;
    } cases[] = {
        {"a folder at the lock's path", "", true, {}, false},
        {"a file system without locks", "", false, {kNoFileLocks}, false},
        {"a data folder with a long path", QString(90, QLatin1Char('k')), false, {}, false},
        // Last: where no mount can be made, only these are skipped.
        {"the folder reached through a second mount", "home", false, {}, true},
        {"a second mount, without locks", "home", false, {kNoFileLocks}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir base;
        const QString home = c.homeFolder.isEmpty() ? base.path() : base.path() + "/" + c.homeFolder;
        ASSERT_TRUE(QDir().mkpath(home));
        if (c.lockPathTaken) {
            ASSERT_TRUE(QDir().mkpath(home + "/Documents/.kivora-instance.lock"));
        }
        const QString laterHome = c.laterThroughSecondMount ? base.path() + "/mounted" : home;
        std::optional<BindMount> mount;
        if (c.laterThroughSecondMount && !mount.emplace(home, laterHome).mounted()) {
            GTEST_SKIP() << "this system lets the test make no mount of its own";
        }
        StartedProgram running(home, {}, c.marks);
        ASSERT_TRUE(running.says("window")) << running.output().toStdString();

        const QString backup = laterHome + "/班级备份.zip";
        StartedProgram later(laterHome, {backup}, c.marks);
        EXPECT_TRUE(later.says("exit 0", 10000)) << later.output().toStdString();
        EXPECT_FALSE(later.output().contains("window"));
        EXPECT_TRUE(running.says("received " + backup)) << running.output().toStdString();
    }
}

// Where no lock can be taken, starts whose connect to the running copy is
// too slow to finish (a loaded machine) do not take its place: each says
// the data is in use, and the running copy still answers the next start.
TEST_F(SingleInstanceProcessTest, WithoutALockStartsThatCannotConnectInTimeLeaveOneCopy)
{
    StartedProgram running(homePath(), {}, {kNoFileLocks});
    ASSERT_TRUE(running.says("window")) << running.output().toStdString();

    const QString backup = homePath() + "/班级备份.zip";
    std::vector<std::unique_ptr<StartedProgram>> slowStarts;
    for (int i = 0; i < 4; ++i) {
        slowStarts.push_back(std::make_unique<StartedProgram>(homePath(), QStringList{backup},
                                                              QStringList{kNoFileLocks, kSlowConnect}));
    }
    for (const auto& start : slowStarts) {
        EXPECT_TRUE(start->says("exit 1")) << start->output().toStdString();
        EXPECT_TRUE(start->output().contains(inUseAlert)) << start->output().toStdString();
        EXPECT_FALSE(start->output().contains("window"));
    }

    StartedProgram later(homePath(), {backup}, {kNoFileLocks});
    EXPECT_TRUE(later.says("exit 0", 10000)) << later.output().toStdString();
    EXPECT_TRUE(running.says("received " + backup)) << running.output().toStdString();
}

// How many sockets carry `name`: the listening one and every connection
// made to it, accepted or still waiting.
int socketsNamed(const QString& name)
{
    QFile table("/proc/net/unix");
    if (!table.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> lines = table.readAll().split('\n');
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const QByteArray& line) { return line.contains(QFile::encodeName(name)); }));
}

// A later start waiting for a stopped copy's answer runs once that copy is
// killed, instead of saying the data is in use when nothing runs any more.
TEST_F(SingleInstanceProcessTest, ALaterStartRunsWhenTheStoppedCopyItWaitsForIsKilled)
{
    StartedProgram running(homePath());
    ASSERT_TRUE(running.says("window")) << running.output().toStdString();
    ASSERT_TRUE(running.stop()) << running.output().toStdString();

    StartedProgram later(homePath(), {homePath() + "/班级备份.zip"});
    const QString name = SingleInstance::serverName(documentsPath());
    ASSERT_TRUE(UiTest::waitUntil([&] { return socketsNamed(name) >= 2; }, 10000)) << "never connected";
    running.kill();

    EXPECT_TRUE(later.says("window")) << later.output().toStdString();
    EXPECT_FALSE(later.output().contains(inUseAlert));
}

// A start that cannot make its socket says so and goes no further, instead
// of running where no later start could reach it.
TEST_F(SingleInstanceProcessTest, AStartThatCannotMakeItsSocketSaysSo)
{
    StartedProgram start(homePath(), {}, {kNoSockets});
    EXPECT_TRUE(start.says("alert Kivora 无法确认这份数据是否已在使用，请稍后重新打开。"))
        << start.output().toStdString();
    EXPECT_TRUE(start.says("exit 1")) << start.output().toStdString();
    EXPECT_FALSE(start.output().contains("window"));
}

// `name` in the abstract namespace, measured as QLocalSocket measures it: a
// zero byte, then the name, with no terminating zero.
struct AbstractAddress {
    explicit AbstractAddress(const QString& name)
    {
        const QByteArray encoded = QFile::encodeName(name);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, encoded.constData(), size_t(encoded.size()));
        length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(encoded.size()));
    }
    sockaddr_un address{};
    socklen_t length = 0;
};

// A process of another user that took the socket's name before the
// teacher's program started, in one of the ways such a process can hold it.
class ForeignNameHolder {
public:
    // Answering: listening, and answering every connect as the running copy does.
    enum class Way { Bound, Listening, QueueFull, Answering };

    ForeignNameHolder(const QString& name, Way way)
    {
        const AbstractAddress address(name);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            holdAs(address.address, address.length, way, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        holding_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~ForeignNameHolder()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool holding() const { return holding_; }

private:
    // In the forked child: system calls only.
    [[noreturn]] static void holdAs(const sockaddr_un& address, socklen_t length, Way way, int ready)
    {
        if (::setresgid(anotherUser, anotherUser, anotherUser) != 0 ||
            ::setresuid(anotherUser, anotherUser, anotherUser) != 0) {
            ::_exit(1);
        }
        const int name = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const auto* where = reinterpret_cast<const sockaddr*>(&address);
        if (name < 0 || ::bind(name, where, length) != 0 || (way != Way::Bound && ::listen(name, 0) != 0)) {
            ::_exit(1);
        }
        // One connection nobody takes fills a queue of none.
        if (way == Way::QueueFull &&
            ::connect(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0), where, length) != 0) {
            ::_exit(1);
        }
        if (::write(ready, "r", 1) != 1) {
            ::_exit(0);
        }
        char message[256];
        for (int connection; way == Way::Answering && (connection = ::accept(name, nullptr, nullptr)) >= 0;) {
            if (::read(connection, message, sizeof(message)) > 0 && ::write(connection, "ok\n", 3) == 3) {
                ::pause();
            }
        }
        ::pause();
        ::_exit(0);
    }

    pid_t pid_ = -1;
    bool holding_ = false;
};

// Another user's process that holds the socket's name, however it holds
// it, is named as the reason the program cannot start, with a lock or
// without; the start neither waits on it for ever nor blames a window of
// the teacher's that does not exist.
TEST_F(SingleInstanceProcessTest, AStartWhoseSocketNameAnotherUserHoldsSaysSo)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can start a process of another user";
    }
    using Way = ForeignNameHolder::Way;
    const struct {
        const char* name;
        Way way;
        QStringList marks;
    } cases[] = {
        {"a bound name", Way::Bound, {}},
        {"a listening name", Way::Listening, {}},
        {"a listening name with a full queue", Way::QueueFull, {}},
        {"a listening name, without a lock", Way::Listening, {kNoFileLocks}},
        {"a name with a full queue, without a lock", Way::QueueFull, {kNoFileLocks}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(QDir().mkpath(home.path() + "/Documents"));
        const ForeignNameHolder holder(SingleInstance::serverName(home.path() + "/Documents"), c.way);
        ASSERT_TRUE(holder.holding());

        StartedProgram start(home.path(), {home.path() + "/班级备份.zip"}, c.marks);
        EXPECT_TRUE(start.says(
            "alert Kivora 无法打开：本机另一个用户的程序占用了 Kivora 的启动通道，请联系电脑管理员。", 10000))
            << start.output().toStdString();
        EXPECT_TRUE(start.says("exit 1")) << start.output().toStdString();
        EXPECT_FALSE(start.output().contains("window"));
    }
}

// Every user can reach the running copy's socket: a process of another user
// that hands it a file as a later start would is cut off unanswered, and the
// file is never opened.
TEST_F(SingleInstanceProcessTest, TheRunningCopyTakesNoFileFromAnotherUsersProcess)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can start a process of another user";
    }
    SingleInstance running(AppPaths::documentsDirectory());
    ASSERT_EQ(running.listen(), SingleInstance::Listen::Listening);
    QList<QStringList> received;
    QObject::connect(&running, &SingleInstance::argumentsReceived,
                     [&](const QStringList& args) { received << args; });

    const AbstractAddress address(SingleInstance::serverName(documentsPath()));
    const QByteArray message = QByteArrayLiteral("[\"/tmp/别人的备份.zip\"]\n");
    const pid_t sender = ::fork();
    if (sender == 0) {
        // System calls only. Exits 0 when cut off, 1 when answered. The
        // copy may cut it off before its message is written: on a busy
        // machine the write then meets a closed socket, which is the same
        // refusal, not a signal that ends the sender.
        const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        char reply[8];
        if (::setresgid(anotherUser, anotherUser, anotherUser) != 0 ||
            ::setresuid(anotherUser, anotherUser, anotherUser) != 0 || connection < 0 ||
            ::connect(connection, reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
            ::_exit(2);
        }
        if (::send(connection, message.constData(), size_t(message.size()), MSG_NOSIGNAL) != message.size()) {
            ::_exit(errno == EPIPE || errno == ECONNRESET ? 0 : 2);
        }
        if (::read(connection, reply, sizeof(reply)) <= 0) {
            ::_exit(0);
        }
        ::_exit(::send(connection, "go\n", 3, MSG_NOSIGNAL) == 3 ? 1 : 2);
    }
    ASSERT_GT(sender, 0);
    int status = -1;
    ASSERT_TRUE(UiTest::waitUntil([&] { return ::waitpid(sender, &status, WNOHANG) == sender; }, 10000));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    QApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
}

// A hand-over never goes to another user's process that listens under the
// name, even one that answers as the running copy does: the teacher's file
// stays hers.
TEST_F(SingleInstanceProcessTest, AHandOverToAnotherUsersProcessIsNotAnswered)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can start a process of another user";
    }
    const QString folder = AppPaths::documentsDirectory();
    const ForeignNameHolder holder(SingleInstance::serverName(folder), ForeignNameHolder::Way::Answering);
    ASSERT_TRUE(holder.holding());

    EXPECT_EQ(SingleInstance(folder).handOver({homePath() + "/班级备份.zip"}, 2000),
              SingleInstance::HandOver::Unanswered);
}

// A data folder whose path is too long for a database file to be opened in
// it is said plainly at start, instead of a window over no data where every
// save fails.
TEST_F(SingleInstanceProcessTest, AStartOnADataFolderWhosePathIsTooLongSaysSo)
{
    QStringList folders(5, QString(100, QLatin1Char('k')));
    const QString home = homePath() + "/" + folders.join("/");
    ASSERT_TRUE(QDir().mkpath(home + "/Documents"));

    StartedProgram start(home);
    EXPECT_TRUE(start.says(
        QString(
            "alert 数据文件夹「%1/Documents」的路径太长，无法保存数据，请把它移到路径较短的位置后重新打开。")
            .arg(home)))
        << start.output().toStdString();
    EXPECT_TRUE(start.says("exit 1")) << start.output().toStdString();
    EXPECT_FALSE(start.output().contains("window"));
}

// The check leaves room for the database's "-journal" companion, whose name
// SQLite spells out too: a folder where the database's path just fits but
// its journal's does not is refused as plainly, and one where both fit opens.
TEST_F(SingleInstanceProcessTest, TheStartsPathCheckLeavesRoomForTheJournal)
{
    const int longest = sqlite3_vfs_find(nullptr)->mxPathname;
    const QString databaseName = "/Documents/" + SQLiteDatabase::shared().fileName();
    const QString journal = "-journal";
    const struct {
        const char* name;
        int journalOver;
        bool opens;
    } cases[] = {{"the journal's path a few characters too long", 3, false},
                 {"the journal's path just fits", 0, true}};
    for (const auto& start : cases) {
        SCOPED_TRACE(start.name);
        QString home = QFileInfo(homePath()).canonicalFilePath() + "/" + start.name;
        ASSERT_TRUE(QDir().mkpath(home));
        home = QFileInfo(home).canonicalFilePath();
        int padding = longest + start.journalOver - int((home + databaseName + journal).toUtf8().size());
        while (padding > 0) {
            // Folders of "/" and a name, none left of a bare "/".
            const int folder = padding - 101 == 1 ? 100 : qMin(padding, 101);
            home += "/" + QString(folder - 1, QLatin1Char('k'));
            padding -= folder;
        }
        ASSERT_EQ(int((home + databaseName + journal).toUtf8().size()), longest + start.journalOver);
        ASSERT_TRUE(QDir().mkpath(home + "/Documents"));

        StartedProgram program(home);
        const QString refusal = "alert 数据文件夹「" + home +
                                "/Documents」的路径太长，无法保存数据，请把它移到路径较短的位置后重新打开。";
        if (start.opens) {
            EXPECT_TRUE(program.says("window")) << program.output().toStdString();
            EXPECT_FALSE(program.output().contains(refusal));
        } else {
            EXPECT_TRUE(program.says(refusal)) << program.output().toStdString();
            EXPECT_TRUE(program.says("exit 1")) << program.output().toStdString();
        }
    }
}

// Data the program may not write (another user's folder, read-only database
// files) is said once and plainly, and the start goes no further, instead of
// a window that looks empty over the stored data or loses every save. Root
// writes anywhere: the start gives up root's privileges, so that it meets
// the files as a teacher's own account would.
TEST_F(SingleInstanceProcessTest, AStartOnDataItMayNotWriteSaysSo)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give the folder to another user";
    }
    const uid_t root = 0;
    const QFile::Permissions ownerReadWrite = QFile::ReadOwner | QFile::WriteOwner;
    const struct {
        const char* name;
        bool anotherUsersFolder;
        uid_t filesOwner;
        QFile::Permissions filesMode;
        QString alert;
    } cases[] = {
        {"another user's folder and files", true, anotherUser, ownerReadWrite | QFile::ReadOther,
         "alert 无法写入数据文件夹「%1」，请检查文件夹权限后重新打开。"},
        {"another user's folder, writable database files", true, root, ownerReadWrite,
         "alert 无法写入数据文件夹「%1」，请检查文件夹权限后重新打开。"},
        {"read-only database files in the teacher's folder", false, root, QFile::ReadOwner,
         "alert 无法写入数据文件「%1/kivora_ostrel.sqlite」，请检查文件权限后重新打开。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        resetKivoraSharedState(home.path());
        SQLiteDatabase::shared().openIfNeeded();
        StudentStore::shared().migrate();
        ClassStore::shared().bootstrap();
        SQLiteDatabase::shared().releaseForSuspend();
        const QString documents = home.path() + "/Documents";
        // As a run that was stopped dead leaves them.
        for (const QString suffix : {"-wal", "-shm"}) {
            QFile companion(documents + "/kivora_ostrel.sqlite" + suffix);
            ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
        }
        for (const QString& name : QDir(documents).entryList(QDir::Files | QDir::Hidden)) {
            const QString path = documents + "/" + name;
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.filesOwner, c.filesOwner), 0);
            ASSERT_TRUE(QFile::setPermissions(path, c.filesMode));
        }
        if (c.anotherUsersFolder) {
            ASSERT_EQ(::chown(QFile::encodeName(documents).constData(), anotherUser, anotherUser), 0);
            ASSERT_TRUE(QFile::setPermissions(documents, QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ExeOwner | QFile::ReadOther |
                                                             QFile::ExeOther));
        }

        StartedProgram start(home.path(), {}, {kUnprivileged});
        EXPECT_TRUE(start.says(c.alert.arg(documents))) << start.output().toStdString();
        EXPECT_TRUE(start.says("exit 1")) << start.output().toStdString();
        EXPECT_FALSE(start.output().contains("window"));
    }
    resetKivoraSharedState(homePath());
}

} // namespace
