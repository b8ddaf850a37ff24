/*
 * Builds ZIP archives field by field for the reader's tests, independently of the writers.
 * storedEntry and deflatedEntry return entries whose sizes and checksum are correct; a test may
 * then alter them, and craftArchive writes the values as given without checking them against the
 * data.
 */
#include "ZipTestArchives.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipBytes.h"

#include <zlib.h>

using namespace ZipBytes;

QByteArray rawDeflate(const QByteArray& contents) {
    z_stream stream{};
    // Negative window bits give a bare DEFLATE stream without zlib's header and trailer, the form
    // a ZIP entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so the single deflate call with Z_FINISH can complete;
    // the unused tail is cut off afterwards.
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

CraftedEntry deflatedEntry(const QByteArray& name, const QByteArray& contents) {
    const QByteArray packed = rawDeflate(contents);
    // The checksum and the last size describe the original contents, the size before it the packed
    // data. Method 8 is DEFLATE.
    return {name,
            packed,
            8,
            CRC32::hash(contents),
            static_cast<std::uint32_t>(packed.size()),
            static_cast<std::uint32_t>(contents.size()),
            0};
}

namespace {

// Writes the 24 bytes that local and central records have in common, from the flags to the length
// of the extra field, which is always 0 here.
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

QByteArray craftArchive(const QList<CraftedEntry>& entries, bool withCentralDirectory,
                        const QByteArray& comment) {
    QByteArray local;
    QByteArray central;
    for (const CraftedEntry& entry : entries) {
        append32(central, kCentralSignature);
        append16(central, 20);
        append16(central, 20);
        appendFields(central, entry);
        append16(central, 0);
        append16(central, 0);
        append16(central, 0);
        append32(central, 0);
        // The local record has not been appended yet, so the current size of local is the offset
        // where it will start. Writing the local part first would make each offset point past its
        // own record.
        append32(central, static_cast<std::uint32_t>(local.size()));
        central += entry.name;

        append32(local, kLocalSignature);
        append16(local, 20);
        appendFields(local, entry);
        local += entry.name;
        local += entry.data;
    }
    if (!withCentralDirectory) {
        // Without a directory there is no end record either, so the comment is not used.
        return local;
    }
    QByteArray out = local + central;
    append32(out, kEndSignature);
    // Four zero bytes cover two 16-bit disk numbers; the entry count then follows twice, for this
    // disk and for the whole archive.
    append32(out, 0);
    append16(out, static_cast<std::uint16_t>(entries.size()));
    append16(out, static_cast<std::uint16_t>(entries.size()));
    append32(out, static_cast<std::uint32_t>(central.size()));
    append32(out, static_cast<std::uint32_t>(local.size()));
    append16(out, static_cast<std::uint16_t>(comment.size()));
    return out + comment;
}
