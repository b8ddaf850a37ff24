/*
 * Builds ZIP archives in memory from entries whose header fields are written exactly as the caller
 * gives them, so a size, checksum or flag can disagree with the data. The entry builders fill in
 * matching fields, which a caller may change before handing the entries on. Local records and
 * central directory are laid out in one pass, then joined and closed with an end record, preceded
 * by zip64 records where those are wanted.
 */
#include "ZipTestArchives.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipBytes.h"

#include <zlib.h>

using namespace ZipBytes;

// Negative window bits make zlib write a bare deflate stream without its header and checksum, the
// form a ZIP entry holds.
QByteArray rawDeflate(const QByteArray& contents) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound allows for the worst case, so the single Z_FINISH call below can write the
    // whole stream; the spare bytes are cut off afterwards.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, contents.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.constData()));
    stream.avail_in = static_cast<uInt>(contents.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

CraftedEntry storedEntry(const QByteArray& name, const QByteArray& contents) {
    const auto size = static_cast<std::uint32_t>(contents.size());
    return {name, contents, 0, CRC32::hash(contents), size, size, 0};
}

// The checksum and the uncompressed size describe the original contents, the compressed size the
// packed bytes.
CraftedEntry deflatedEntry(const QByteArray& name, const QByteArray& contents) {
    const QByteArray packed = rawDeflate(contents);
    return {name,
            packed,
            8,
            CRC32::hash(contents),
            static_cast<std::uint32_t>(packed.size()),
            static_cast<std::uint32_t>(contents.size()),
            0};
}

namespace {

// The run of fields that local and central headers share in the same order, from the flags to the
// extra field's length, here zero.
void appendFields(QByteArray& out, const CraftedEntry& entry) {
    append16(out, entry.flags);
    append16(out, entry.method);
    append32(out, 0); // time and date
    append32(out, entry.crc);
    append32(out, entry.compressedSize);
    append32(out, entry.uncompressedSize);
    append16(out, static_cast<std::uint16_t>(entry.name.size()));
    append16(out, 0);
}

} // namespace

namespace {

// Low half first, in ZIP's little-endian order.
void append64(QByteArray& out, std::uint64_t value) {
    append32(out, static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
    append32(out, static_cast<std::uint32_t>(value >> 32));
}

struct Records {
    QByteArray local;
    QByteArray central;
};

Records records(const QList<CraftedEntry>& entries) {
    Records out;
    for (const CraftedEntry& entry : entries) {
        append32(out.central, kCentralSignature);
        append16(out.central, 20);
        append16(out.central, 20);
        appendFields(out.central, entry);
        append16(out.central, 0);
        append16(out.central, 0);
        append16(out.central, 0);
        append32(out.central, 0);
        // Taken before this entry's local record is appended, so it is where that record starts: 0
        // for the first entry, 36 for the next if the first has a one-byte name and five bytes of
        // data (30 + 1 + 5).
        append32(out.central, static_cast<std::uint32_t>(out.local.size()));
        out.central += entry.name;

        append32(out.local, kLocalSignature);
        append16(out.local, 20);
        appendFields(out.local, entry);
        out.local += entry.name;
        out.local += entry.data;
    }
    return out;
}

void appendEndRecord(QByteArray& out, std::uint16_t count, std::uint32_t directorySize, std::uint32_t directoryAt,
                     const QByteArray& comment) {
    append32(out, kEndSignature);
    append32(out, 0);
    append16(out, count);
    append16(out, count);
    append32(out, directorySize);
    append32(out, directoryAt);
    append16(out, static_cast<std::uint16_t>(comment.size()));
    out += comment;
}

} // namespace

QByteArray craftArchive(const QList<CraftedEntry>& entries, bool withCentralDirectory,
                        const QByteArray& comment) {
    const Records parts = records(entries);
    if (!withCentralDirectory) {
        return parts.local;
    }
    QByteArray out = parts.local + parts.central;
    appendEndRecord(out, static_cast<std::uint16_t>(entries.size()), static_cast<std::uint32_t>(parts.central.size()),
                    static_cast<std::uint32_t>(parts.local.size()), comment);
    return out;
}

QByteArray craftZip64Archive(const QList<CraftedEntry>& entries, qint64 declaredCount) {
    const Records parts = records(entries);
    QByteArray out = parts.local + parts.central;
    const auto zip64EndAt = static_cast<std::uint64_t>(out.size());
    // Only a negative count means the true one; 0 is written as 0.
    const auto count = static_cast<std::uint64_t>(declaredCount < 0 ? entries.size() : declaredCount);
    append32(out, 0x06064B50u);
    append64(out, 44); // the record's size after this field
    append16(out, 45);
    append16(out, 45);
    append32(out, 0);
    append32(out, 0);
    append64(out, count);
    append64(out, count);
    append64(out, static_cast<std::uint64_t>(parts.central.size()));
    append64(out, static_cast<std::uint64_t>(parts.local.size()));
    append32(out, 0x07064B50u);
    append32(out, 0);
    // The locator gives the offset of the zip64 end record, noted before that record was appended.
    append64(out, zip64EndAt);
    append32(out, 1);
    appendEndRecord(out, 0xFFFF, 0xFFFFFFFFu, 0xFFFFFFFFu, {});
    return out;
}
