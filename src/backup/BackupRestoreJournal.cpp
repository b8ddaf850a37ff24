/*
 * Keeps the record of a restore as one JSON file beside the database, and its landing mark as one
 * row in schema_meta. save() writes the file before the restore changes anything, and
 * markLandedLocked() puts the id into the database with the tables. After a stop, load() reads the
 * file back and landed() compares the two ids, which decides whether the restore is finished or
 * undone.
 */
#include "backup/BackupRestoreJournal.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "platform/AppPaths.h"
#include "storage/SQLiteDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QString kMarkerKey = QStringLiteral("backup_restore");

QString workPath(const char* prefix, const QString& id)
{
    return AppPaths::documentsDirectory() + QLatin1Char('/') + QLatin1String(prefix) + id;
}

// True for an empty list too, so a journal that swaps no folders passes. One unknown name refuses
// the whole list.
bool namesPhotoFolders(const QStringList& names)
{
    return std::all_of(names.begin(), names.end(), [](const QString& name) {
        const auto& folders = BackupFormat::photoFolders();
        return std::any_of(folders.begin(), folders.end(),
                           [&](const BackupFormat::PhotoFolder& folder) { return folder.folder == name; });
    });
}

QStringList texts(const QJsonValue& value)
{
    QStringList result;
    for (const QJsonValue& item : value.toArray()) {
        result.append(item.toString());
    }
    return result;
}

} // namespace

QString BackupRestoreJournal::stagingPath() const
{
    return workPath(".backup-staging-", id);
}

QString BackupRestoreJournal::asidePath() const
{
    return workPath(".backup-aside-", id);
}

QString BackupRestoreJournal::path()
{
    return AppPaths::documentsDirectory() + QLatin1Char('/') + SQLiteDatabase::fileName() +
           QStringLiteral(".restore");
}

QString BackupRestoreJournal::lockPath()
{
    return path() + QStringLiteral(".lock");
}

void BackupRestoreJournal::save() const
{
    const QJsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("swapped"), QJsonArray::fromStringList(swapped)},
        {QStringLiteral("existed"), QJsonArray::fromStringList(existed)},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("preferredClassId"), preferredClassId},
    };
    // QSaveFile writes beside the target and renames at commit, so a failed save leaves an earlier
    // journal whole.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly)) {
        throw AppBackupError(AppBackupError::Case::FolderUnwritable);
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The result of the write needs no check here, because commit() fails after a failed write.
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        throw AppBackupError(file.error() == QFileDevice::ResourceError
                                 ? AppBackupError::Case::NoSpace
                                 : AppBackupError::Case::FolderUnwritable);
    }
}

std::optional<BackupRestoreJournal> BackupRestoreJournal::load()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    BackupRestoreJournal journal;
    journal.id = object.value(QStringLiteral("id")).toString();
    journal.swapped = texts(object.value(QStringLiteral("swapped")));
    journal.existed = texts(object.value(QStringLiteral("existed")));
    journal.settings = object.value(QStringLiteral("settings")).toObject();
    journal.preferredClassId = object.value(QStringLiteral("preferredClassId")).toString();
    // The id becomes part of the work folders' names and the lists name folders to exchange, so a
    // journal read from disk counts only when all three hold up.
    if (!AppPaths::isSafePathComponent(journal.id) || !namesPhotoFolders(journal.swapped) ||
        !namesPhotoFolders(journal.existed)) {
        return std::nullopt;
    }
    return journal;
}

void BackupRestoreJournal::remove()
{
    QFile::remove(path());
}

void BackupRestoreJournal::markLandedLocked() const
{
    // One key serves every restore, so the mark of this one replaces the mark of the last.
    SQLiteDatabase::shared().executeLocked(
        QStringLiteral("INSERT OR REPLACE INTO schema_meta (key, value) VALUES (?, ?)"),
        {SQLiteValue::text(kMarkerKey), SQLiteValue::text(id)});
}

bool BackupRestoreJournal::landed() const
{
    const QStringList ids = SQLiteDatabase::shared().query(
        QStringLiteral("SELECT value FROM schema_meta WHERE key = ?"), {SQLiteValue::text(kMarkerKey)},
        [](const SQLiteRow& row) { return row.text(0); });
    // The mark of an earlier restore stays in the table. With "a" stored and a journal of id "b"
    // the answer is false, and so it is when no row is there.
    return ids.contains(id);
}
