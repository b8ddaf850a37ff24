#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// Archives built field by field, to hand the reader what real programs write
// and what damaged or hostile files hold.
struct CraftedEntry {
    QByteArray name;
    QByteArray data; // as stored in the archive
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t flags = 0;
};

CraftedEntry storedEntry(const QByteArray& name, const QByteArray& contents);
CraftedEntry deflatedEntry(const QByteArray& name, const QByteArray& contents);
QByteArray rawDeflate(const QByteArray& contents);

// Local records, central directory and end record; withCentralDirectory false
// leaves only the local records.
QByteArray craftArchive(const QList<CraftedEntry>& entries, bool withCentralDirectory = true,
                        const QByteArray& comment = {});
// As zip tools write more than 65,535 entries: the end record's count and
// directory offset at their maximum, the true ones in a zip64 end record
// before it. `declaredCount` (when not negative) replaces the true count.
QByteArray craftZip64Archive(const QList<CraftedEntry>& entries, qint64 declaredCount = -1);
