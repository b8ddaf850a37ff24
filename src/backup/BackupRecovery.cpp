#include "backup/BackupRecovery.h"

#include "backup/BackupKillPoint.h"
#include "backup/BackupPhotoStaging.h"
#include "backup/BackupRestoreJournal.h"
#include "backup/BackupSettings.h"
#include "platform/AppPaths.h"
#include "platform/FileLock.h"
#include "storage/BusyDatabaseRetry.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteError.h"

#include <QDir>
#include <QFile>

namespace {

void removeMatching(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    const QFileInfoList found =
        dir.entryInfoList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : found) {
        if (info.isDir() && !info.isSymLink()) {
            QDir(info.filePath()).removeRecursively();
        } else {
            QFile::remove(info.filePath());
        }
    }
}

// False when the database stayed busy through every try; true once the
// restore is settled, or left to the next start by another failure.
bool settledUnlessBusy(const BackupRestoreJournal& journal)
{
    try {
        BusyDatabaseRetry::run([&journal] {
            SQLiteDatabase::shared().openIfNeeded();
            BackupRecovery::settle(journal);
        });
        return true;
    } catch (const SQLiteError&) {
        return false;
    } catch (const std::exception&) {
        // The journal stays; the next start tries again.
        return true;
    }
}

} // namespace

namespace BackupRecovery {

bool settle(const BackupRestoreJournal& journal)
{
    if (!journal.landed()) {
        BackupPhotoStaging::putBack(journal);
        BackupKillPoint::reach("put-back");
        BackupPhotoStaging::removeWorkFolders(journal);
        BackupRestoreJournal::remove();
        return false;
    }
    BackupSettings::restoreSettings(journal.settings);
    BackupSettings::activateClass(journal.preferredClassId);
    BackupKillPoint::reach("settings");
    BackupPhotoStaging::removeWorkFolders(journal);
    BackupKillPoint::reach("cleared");
    BackupRestoreJournal::remove();
    return true;
}

std::optional<QString> finishInterrupted()
{
    // A restore that another program is running still holds its journal: its
    // work folders are in use and its journal is not for this start to settle.
    FileLock restoreLock(BackupRestoreJournal::lockPath());
    if (restoreLock.tryLock() == FileLock::Result::Held) {
        return BusyDatabaseRetry::stillBusyMessage();
    }
    if (const std::optional<BackupRestoreJournal> journal = BackupRestoreJournal::load()) {
        if (!settledUnlessBusy(*journal)) {
            return BusyDatabaseRetry::stillBusyMessage();
        }
    }
    // Without a journal no work folder holds anything the teacher still needs.
    if (!QFile::exists(BackupRestoreJournal::path())) {
        removeMatching(AppPaths::documentsDirectory(), QStringLiteral(".backup-staging-*"));
        removeMatching(AppPaths::documentsDirectory(), QStringLiteral(".backup-aside-*"));
    }
    removeMatching(AppPaths::temporaryDirectory(), QStringLiteral("backup_open_*"));
    // An export's work folder holds every student's data; one that is left
    // belongs to an export that was stopped dead.
    removeMatching(AppPaths::temporaryDirectory(), QStringLiteral("backup-*"));
    return std::nullopt;
}

} // namespace BackupRecovery
