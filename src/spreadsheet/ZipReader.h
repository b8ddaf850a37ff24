#pragma once

#include "spreadsheet/ZipEntryInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

class ZipSource;

// Unpacks an archive held in memory. Entry names are only map keys here; this
// engine never turns them into file paths.
namespace ZipReader {

using Entries = QMap<QString, QByteArray>;

// No entry may inflate beyond this, whatever its header declares.
constexpr qint64 kMaxEntrySize = qint64(1) << 30;
// Nor may one archive inflate beyond this in total.
constexpr qint64 kMaxTotalSize = qint64(2) << 30;

// Every entry that is whole and intact; ExcelIOError::unzipFailed when none is.
Entries extract(const QByteArray& archive);

std::optional<qsizetype> findEOCD(const QByteArray& archive);
Entries extractViaCentralDirectory(const QByteArray& archive);
Entries extractViaLocalHeaders(const QByteArray& archive);

// The entries each walk finds, in archive order, with their data inside the
// archive's bounds; nothing is inflated or checked yet.
QList<ZipEntryInfo> centralDirectoryEntries(const QByteArray& archive);
QList<ZipEntryInfo> localHeaderEntries(const QByteArray& archive);
// The same for an archive read piece by piece: only its end, its central
// directory and its local headers are read (the local-record walk reads it
// whole).
QList<ZipEntryInfo> centralDirectoryEntries(ZipSource& archive);
QList<ZipEntryInfo> localHeaderEntries(ZipSource& archive);

// The central directory's usable entries with the number its end record (or
// zip64 end record) declares, so a reader can tell a whole directory from a
// damaged one.
struct CentralDirectory {
    QList<ZipEntryInfo> entries;
    qint64 declaredCount = 0;
};
CentralDirectory centralDirectory(ZipSource& archive);

// Raw DEFLATE in a stream; nothing unless it yields exactly uncompressedSize
// bytes (and never more than kMaxEntrySize) and ends cleanly.
std::optional<QByteArray> decodeZlib(QByteArrayView compressed, std::uint32_t uncompressedSize);

} // namespace ZipReader
