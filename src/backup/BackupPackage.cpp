#include "backup/BackupPackage.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipEntryCopy.h"
#include "spreadsheet/ZipFileSource.h"
#include "spreadsheet/ZipReader.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

BackupPackage::BackupPackage(const QString& path)
    : file_(path)
{
    if (!file_.open(QIODevice::ReadOnly)) {
        throw KivoraError(file_.errorString());
    }
    source_ = std::make_unique<ZipFileSource>(file_);
    QList<ZipEntryInfo> listed = ZipReader::centralDirectoryEntries(*source_);
    if (listed.isEmpty()) {
        listed = ZipReader::localHeaderEntries(*source_);
    }
    QSet<QString> seen;
    for (ZipEntryInfo& entry : listed) {
        const std::optional<QString> name = BackupFormat::normalizedEntryName(entry.path);
        if (name && !seen.contains(*name)) {
            seen.insert(*name);
            entry.path = *name;
            entries_.append(entry);
        }
    }
    if (entries_.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
}

BackupPackage::~BackupPackage() = default;

std::optional<ZipEntryInfo> BackupPackage::find(const QString& name) const
{
    for (const ZipEntryInfo& entry : entries_) {
        if (entry.path == name) {
            return entry;
        }
    }
    const QString suffix = QLatin1Char('/') + name;
    for (const ZipEntryInfo& entry : entries_) {
        if (entry.path.endsWith(suffix)) {
            return entry;
        }
    }
    return std::nullopt;
}

QJsonObject BackupPackage::readObject(const QString& name)
{
    const std::optional<ZipEntryInfo> entry = find(name);
    if (!entry) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!copy(*entry, buffer)) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw KivoraError(error.errorString());
    }
    if (!document.isObject()) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    return document.object();
}

QJsonObject BackupPackage::manifest()
{
    const QJsonObject manifest = readObject(BackupFormat::manifestName);
    const QJsonValue format = manifest.value(QStringLiteral("format"));
    if (!format.isString() || format.toString() != BackupFormat::formatTag) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    if (BackupFormat::intValue(manifest.value(QStringLiteral("formatVersion"))) > BackupFormat::formatVersion) {
        throw AppBackupError(AppBackupError::Case::Unsupported);
    }
    return manifest;
}

QJsonObject BackupPackage::data()
{
    return readObject(BackupFormat::dataName);
}

qint64 BackupPackage::declaredTotal() const
{
    qint64 total = 0;
    for (const ZipEntryInfo& entry : entries_) {
        total += entry.uncompressedSize;
    }
    return total;
}

bool BackupPackage::copy(const ZipEntryInfo& entry, QIODevice& out)
{
    return ZipEntryCopy::copy(*source_, entry, out);
}
