/*
 * Gives each test a clean start by pointing the shared objects at a temporary home and running the
 * registered hooks for other caches.
 */
#include "KivoraTest.h"

#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/UserDefaults.h"
#include "storage/GuardianRelationCatalog.h"
#include "storage/SQLiteDatabase.h"

#include <QFile>

#include <sys/stat.h>
#include <vector>

namespace {

// A function-local static exists from its first use, so hooks can be registered even during static
// initialisation of another source file. They are never removed.
std::vector<std::function<void()>>& resetHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

} // namespace

QString fixturePath(const QString& relative)
{
    return QStringLiteral(KIVORA_FIXTURES_DIR "/") + relative;
}

void KivoraTest::addResetHook(std::function<void()> hook)
{
    resetHooks().push_back(std::move(hook));
}

void resetKivoraSharedState(const QString& home)
{
    // The database is let go before KIVORA_HOME moves, and the defaults are reloaded after it, so
    // that they belong to the new home.
    SQLiteDatabase::shared().releaseForSuspend();
    Clock::reset();
    qputenv("KIVORA_HOME", home.toUtf8());
    UserDefaults::reloadAll();
    // The relations typed in one test's data are not the next test's.
    GuardianRelationCatalog::forgetRemembered();
    for (const auto& hook : resetHooks()) {
        hook();
    }
}

void KivoraTest::SetUp()
{
    ASSERT_TRUE(home_.isValid());
    resetKivoraSharedState(home_.path());
}

void KivoraTest::TearDown()
{
    // Runs while home_ still exists; its folder goes only when the fixture is destroyed.
    SQLiteDatabase::shared().releaseForSuspend();
}

QString KivoraTest::documentsPath() const
{
    return home_.path() + QStringLiteral("/Documents");
}

QString KivoraTest::messageOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const KivoraError& error) {
        return error.userMessage();
    }
    return QString();
}

int KivoraTest::fileMode(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return -1;
    }
    // Drops the file-type bits: 0100600 becomes 0600.
    return int(info.st_mode & 07777);
}
