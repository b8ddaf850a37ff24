/*
 * Indexes the usable entries of an archive by path, then opens single parts as streams on request.
 */
#include "spreadsheet/XlsxPackage.h"

#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipReader.h"

namespace {

QMap<QString, ZipEntryInfo> readableEntries(const QList<ZipEntryInfo>& list) {
    constexpr std::uint16_t kStored = 0;
    constexpr std::uint16_t kDeflated = 8;
    QMap<QString, ZipEntryInfo> entries;
    for (const ZipEntryInfo& entry : list) {
        if (entry.method == kStored || entry.method == kDeflated) {
            entries.insert(entry.path, entry); // a later entry of the same path wins
        }
    }
    return entries;
}

} // namespace

XlsxPackage::XlsxPackage(ZipSource& archive)
    : archive_(archive)
    , entries_(readableEntries(ZipReader::centralDirectoryEntries(archive))) {
    if (entries_.isEmpty()) {
        // Local headers are read only when the central directory yields no stored or deflated
        // entry.
        entries_ = readableEntries(ZipReader::localHeaderEntries(archive));
    }
    if (entries_.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
}

ZipEntryInput XlsxPackage::open(const QString& path) const {
    const auto entry = entries_.constFind(path);
    if (entry == entries_.constEnd()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    // This tests the size the entry declares, so an oversized part is refused before its stream is
    // created.
    if (entry->uncompressedSize > kMaxPartSize) {
        throw ExcelIOError(ExcelIOError::Case::tooLarge);
    }
    return ZipEntryInput(archive_, *entry);
}
