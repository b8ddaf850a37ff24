#include "DeflatedArchive.h"

#include "spreadsheet/ZipBytes.h"

#include <memory>
#include <zlib.h>

using namespace ZipBytes;

namespace {

void appendFields(QByteArray& out, std::uint32_t crc, std::uint32_t compressed, std::uint32_t size,
                  const QByteArray& name) {
    append16(out, 0); // flags
    append16(out, 8); // deflated
    append32(out, 0); // time and date
    append32(out, crc);
    append32(out, compressed);
    append32(out, size);
    append16(out, static_cast<std::uint16_t>(name.size()));
    append16(out, 0);
}

QByteArray archive(const QByteArray& name, const QByteArray& compressed, std::uint32_t crc,
                   std::uint32_t size) {
    QByteArray out;
    append32(out, kLocalSignature);
    append16(out, 20);
    appendFields(out, crc, static_cast<std::uint32_t>(compressed.size()), size, name);
    out += name;
    out += compressed;
    const auto centralAt = static_cast<std::uint32_t>(out.size());
    append32(out, kCentralSignature);
    append16(out, 20);
    append16(out, 20);
    appendFields(out, crc, static_cast<std::uint32_t>(compressed.size()), size, name);
    append16(out, 0);
    append16(out, 0);
    append16(out, 0);
    append32(out, 0);
    append32(out, 0);
    out += name;
    const auto centralSize = static_cast<std::uint32_t>(out.size()) - centralAt;
    append32(out, kEndSignature);
    append32(out, 0);
    append16(out, 1);
    append16(out, 1);
    append32(out, centralSize);
    append32(out, centralAt);
    append16(out, 0);
    return out;
}

} // namespace

namespace DeflatedArchive {

QByteArray repeatedWorksheet(const QByteArray& head, const QByteArray& unit, qint64 count,
                             const QByteArray& tail, std::uint32_t declaredSize) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // Many units per call, so zlib sees long runs of the same bytes.
    const QByteArray block = unit.repeated(std::max<qsizetype>(1, (1 << 20) / unit.size()));
    const qint64 unitsPerBlock = block.size() / unit.size();
    QByteArray compressed;
    uLong crc = crc32(0, nullptr, 0);
    qint64 total = 0;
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
    feed(tail, Z_FINISH);
    deflateEnd(&stream);
    const auto size = declaredSize != 0 ? declaredSize : static_cast<std::uint32_t>(total);
    return archive("xl/worksheets/sheet1.xml", compressed, static_cast<std::uint32_t>(crc), size);
}

QByteArray deflate(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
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
    inflate(&stream, Z_FINISH);
    const auto produced = static_cast<qint64>(stream.total_out);
    inflateEnd(&stream);
    return produced;
}

} // namespace DeflatedArchive
