/*
 * Works out where documents, preferences and temporary exports live, and offers checks on folders,
 * files and names. Each folder getter builds its path from KIVORA_HOME when that is set and not
 * empty, otherwise from the system's standard locations, and passes it through ensured(), so
 * asking for a path also creates the folder.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace AppPaths {
namespace {

QString kivoraHome()
{
    return qEnvironmentVariable("KIVORA_HOME");
}

// The path is returned whether or not the folder could be made, so a failure shows only when the
// caller uses it.
QString ensured(const QString& path)
{
    ensurePrivateDirectory(path);
    return path;
}

} // namespace

bool ensurePrivateDirectory(const QString& path)
{
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path)) {
        return false;
    }
    // Applied to an existing folder too, which resets its mode to 0700 on each call. Parents made
    // by mkpath keep their default mode.
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool canCreateFilesIn(const QString& folder)
{
    // The probe file is removed again when this object goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.kivora-probe-XXXXXX"));
    return probe.open();
}

bool canWriteFile(const QString& path)
{
    // Opened without O_CREAT or O_TRUNC, so the file stays as it is.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor >= 0) {
        ::close(descriptor);
        return true;
    }
    // A missing file fails with ENOENT and so gives true; a read-only file system gives false.
    return errno != EACCES && errno != EPERM && errno != EROFS;
}

void makeFilePrivate(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

QString documentsDirectory()
{
    const QString home = kivoraHome();
    if (!home.isEmpty()) {
        return ensured(home + QStringLiteral("/Documents"));
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) {
        base = QDir::homePath() + QStringLiteral("/Documents");
    }
    return ensured(base + QStringLiteral("/Kivora"));
}

QString temporaryDirectory()
{
    const QString home = kivoraHome();
    if (!home.isEmpty()) {
        return ensured(home + QStringLiteral("/tmp"));
    }
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString base = runtime.isEmpty() ? QDir::tempPath() : runtime;
    return ensured(base + QStringLiteral("/kivora-exports"));
}

QString preferencesDirectory()
{
    const QString home = kivoraHome();
    if (!home.isEmpty()) {
        return ensured(home + QStringLiteral("/Preferences"));
    }
    return ensured(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                   + QStringLiteral("/Kivora"));
}

QString documentsSubdirectory(const QString& name)
{
    // Both levels are ensured in turn, so the Documents folder and the sub-folder each end up
    // owner-only.
    return ensured(documentsDirectory() + QLatin1Char('/') + name);
}

bool isSafePathComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    // "a..b" passes, while "../b" is refused for its slash.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QChar(u'\0'));
}

} // namespace AppPaths
