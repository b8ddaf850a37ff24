/*
 * Builds ZIP archives in memory around one long repeated entry, and wraps zlib's raw DEFLATE in
 * both directions for whole buffers. repeatedEntry compresses its pieces as a stream, collects the
 * entries and hands them to archive, which lays out the local headers with their data, then the
 * central directory, then the end record. Sizes and offsets are 32-bit fields, so contents and
 * archive have to stay under 4 GiB.
 */
#include "DeflatedArchive.h"

#include "spreadsheet/ZipBytes.h"

#include <memory>
#include <zlib.h>

using namespace ZipBytes;

namespace {

struct Entry {
    QByteArray name;
    QByteArray data; // as written into the archive
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t size;
};

// Writes the run of fields that a local header and a central directory entry have in common. The
// ZIP format fixes their order; the final zero says that there is no extra field.
void appendFields(QByteArray& out, const Entry& entry) {
    append16(out, 0); // flags
    append16(out, entry.method);
    append32(out, 0); // time and date
    append32(out, entry.crc);
    append32(out, static_cast<std::uint32_t>(entry.data.size()));
    append32(out, entry.size);
    append16(out, static_cast<std::uint16_t>(entry.name.size()));
    append16(out, 0);
}

QByteArray archive(const QList<Entry>& entries) {
    QByteArray out;
    QByteArray central;
    for (const Entry& entry : entries) {
        append32(central, kCentralSignature);
        // A central entry carries two versions, made by and needed, where the local header has
        // only the latter; 20 stands for 2.0.
        append16(central, 20);
        append16(central, 20);
        appendFields(central, entry);
        append16(central, 0);
        append16(central, 0);
        append16(central, 0);
        append32(central, 0);
        // Taken before the local header is appended, so this is the offset at which that header
        // starts.
        append32(central, static_cast<std::uint32_t>(out.size()));
        central += entry.name;
        append32(out, kLocalSignature);
        append16(out, 20);
        appendFields(out, entry);
        out += entry.name;
        out += entry.data;
    }
    const auto centralAt = static_cast<std::uint32_t>(out.size());
    out += central;
    append32(out, kEndSignature);
    // Four zero bytes fill two 16-bit fields, the disk numbers.
    append32(out, 0);
    append16(out, static_cast<std::uint16_t>(entries.size()));
    append16(out, static_cast<std::uint16_t>(entries.size()));
    append32(out, static_cast<std::uint32_t>(central.size()));
    append32(out, centralAt);
    append16(out, 0);
    return out;
}

} // namespace

namespace DeflatedArchive {

QByteArray repeatedWorksheet(const QByteArray& head, const QByteArray& unit, qint64 count,
                             const QByteArray& tail, std::uint32_t declaredSize) {
    return repeatedEntry("xl/worksheets/sheet1.xml", head, unit, count, tail, declaredSize);
}

QByteArray repeatedEntry(const QByteArray& name, const QByteArray& head, const QByteArray& unit, qint64 count,
                         const QByteArray& tail, std::uint32_t declaredSize,
                         const QList<std::pair<QByteArray, QByteArray>>& stored) {
    z_stream stream{};
    // Negative window bits give raw DEFLATE without zlib's own header and trailer, as ZIP method 8
    // requires.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // Many units per call, so zlib sees long runs of the same bytes.
    const QByteArray block = unit.repeated(std::max<qsizetype>(1, (1 << 20) / unit.size()));
    // For the unit "{}," a block holds 349,525 units, so a count of 357,913,941 makes 1,024 blocks
    // and 341 single units. The unit must not be empty, because its size divides.
    const qint64 unitsPerBlock = block.size() / unit.size();
    QByteArray compressed;
    uLong crc = crc32(0, nullptr, 0);
    qint64 total = 0;
    // Checksum and total run over the uncompressed bytes as they pass, so the whole content is
    // never needed at once. A full output buffer means that deflate may have more to give; room
    // left in it means that this input is used up.
    auto feed = [&](const QByteArray& bytes, int flush) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size()));
        total += bytes.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        char out[1 << 16];
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            compressed.append(out, static_cast<qsizetype>(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    qint64 remaining = count;
    for (; remaining >= unitsPerBlock; remaining -= unitsPerBlock) {
        feed(block, Z_NO_FLUSH);
    }
    feed(unit.repeated(remaining), Z_NO_FLUSH);
    // Has to run even with an empty tail, as Z_FINISH writes out the end of the stream.
    feed(tail, Z_FINISH);
    deflateEnd(&stream);
    // Zero means no override, so a size of zero cannot be declared.
    const auto size = declaredSize != 0 ? declaredSize : static_cast<std::uint32_t>(total);
    QList<Entry> entries;
    for (const auto& [storedName, data] : stored) {
        const auto storedCrc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                                     static_cast<uInt>(data.size()));
        // Method 0 keeps the data uncompressed, so the two size fields come out equal.
        entries.append({storedName, data, 0, static_cast<std::uint32_t>(storedCrc),
                        static_cast<std::uint32_t>(data.size())});
    }
    entries.append({name, compressed, 8, static_cast<std::uint32_t>(crc), size});
    return archive(entries);
}

QByteArray deflate(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can take, so a single Z_FINISH call completes
    // it and truncate cuts the spare.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    ::deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

qint64 inflateWithZlib(const char* compressed, qint64 compressedSize, qint64 size) {
    auto out = std::make_unique<char[]>(static_cast<std::size_t>(size));
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed));
    stream.avail_in = static_cast<uInt>(compressedSize);
    stream.next_out = reinterpret_cast<Bytef*>(out.get());
    stream.avail_out = static_cast<uInt>(size);
    // One call finishes if size is at least the full inflated length; with a smaller buffer it
    // stops early, and the count returned is what fitted.
    inflate(&stream, Z_FINISH);
    const auto produced = static_cast<qint64>(stream.total_out);
    inflateEnd(&stream);
    return produced;
}

} // namespace DeflatedArchive
