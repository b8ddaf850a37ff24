#pragma once

#include "spreadsheet/ZipEntryInfo.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ZipFileSource;

// A package file opened for reading: its entries listed from the archive's
// directory (names normalised), and single entries read or streamed on demand.
// Nothing is inflated until it is asked for.
class BackupPackage {
public:
    // Throws the file's read error, or ExcelIOError::unzipFailed when the file
    // holds no readable entries.
    explicit BackupPackage(const QString& path);
    ~BackupPackage();

    const QList<ZipEntryInfo>& entries() const { return entries_; }
    // The entry of that name, else one whose name ends in "/" + name.
    std::optional<ZipEntryInfo> find(const QString& name) const;
    // The manifest, checked: throws AppBackupError (invalid package, too new)
    // or the JSON parser's error.
    QJsonObject manifest();
    // The data file's object; throws AppBackupError or the parser's error.
    QJsonObject data();
    // The declared size of everything inflated.
    qint64 declaredTotal() const;
    // False for a damaged entry; a failing device is the caller's to notice.
    bool copy(const ZipEntryInfo& entry, QIODevice& out);

private:
    QJsonObject readObject(const QString& name);

    QFile file_;
    std::unique_ptr<ZipFileSource> source_;
    QList<ZipEntryInfo> entries_;
};
