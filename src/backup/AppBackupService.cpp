/*
 * Runs exports and imports behind one process-wide slot and reads a package's manifest for the
 * preview. A BusyGuard on the stack takes the slot before BackupExport or BackupImport starts and
 * gives it back when the call returns or throws. The preview takes no slot, so it can be read
 * while another operation runs.
 */
#include "backup/AppBackupService.h"

#include "backup/AppBackupError.h"
#include "backup/BackupExport.h"
#include "backup/BackupImport.h"
#include "backup/BackupPackage.h"
#include "backup/BackupFormat.h"

#include <QJsonObject>
#include <atomic>

namespace {

std::atomic_bool running{false};

// Holds the one backup slot for the length of an export or an import.
class BusyGuard {
public:
    BusyGuard()
    {
        // Testing and setting in one step lets just one of two threads through. When this throws,
        // no guard exists and its destructor does not run, so the holder's slot stays taken.
        if (running.exchange(true)) {
            throw AppBackupError(AppBackupError::Case::Busy);
        }
    }
    ~BusyGuard() { running = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

} // namespace

namespace AppBackupService {

QString exportZip()
{
    BusyGuard guard;
    return BackupExport::run();
}

AppBackupPreview preview(const QString& path)
{
    BackupPackage package(path);
    const QJsonObject manifest = package.manifest();
    // A missing key or a value that is not text gives the fallback.
    auto textOr = [&](const char* key, const QString& fallback) {
        const QJsonValue value = manifest.value(QLatin1String(key));
        return value.isString() ? value.toString() : fallback;
    };
    AppBackupPreview result;
    result.appName = textOr("app", QStringLiteral("Kivora"));
    result.exportedAt = textOr("exportedAt", QStringLiteral("未知时间"));
    result.platform = BackupFormat::platformTitle(manifest.value(QStringLiteral("platform")));
    result.classCount = BackupFormat::intValue(manifest.value(QStringLiteral("classCount"))).value_or(0);
    result.studentCount = BackupFormat::intValue(manifest.value(QStringLiteral("studentCount"))).value_or(0);
    result.photoCount = BackupFormat::intValue(manifest.value(QStringLiteral("photoCount"))).value_or(0);
    return result;
}

QString importZip(const QString& path, bool replace)
{
    BusyGuard guard;
    return BackupImport::run(path, replace);
}

} // namespace AppBackupService
