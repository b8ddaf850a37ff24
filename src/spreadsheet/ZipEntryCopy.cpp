/*
 * Decodes one archive entry in pieces of at most 256 KiB and passes each piece through a sink that
 * limits, hashes and writes it. copy first refuses what it cannot decode or what lies outside the
 * archive, then picks the stored or deflated loop. The verdict on size and CRC comes last, since
 * it needs the whole contents.
 */
#include "spreadsheet/ZipEntryCopy.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipEntryInfo.h"
#include "spreadsheet/ZipReader.h"
#include "spreadsheet/ZipSource.h"

#include <QByteArray>
#include <QIODevice>
#include <zlib.h>

#include <algorithm>

namespace {

constexpr qint64 kPiece = 256 * 1024;

// Counts, hashes and writes what the entry yields, refusing anything past the
// declared size.
class CheckedSink {
public:
    CheckedSink(QIODevice& out, std::uint32_t declared)
        : out_(out)
        , declared_(declared)
    {
    }

    bool write(const char* data, qint64 length)
    {
        // Tested before the write, so no byte beyond the declared size reaches the device. With
        // 100 declared and 90 produced, a piece of 11 is refused whole.
        if (produced_ + length > declared_) {
            return false;
        }
        produced_ += length;
        crc_ = CRC32::extend(crc_, QByteArrayView(data, length));
        return out_.write(data, length) == length;
    }

    bool complete(std::uint32_t expectedCrc) const { return produced_ == declared_ && crc_ == expectedCrc; }

private:
    QIODevice& out_;
    // Held in 64 bits, though the header's field has 32, so that the sum with a piece's length
    // cannot wrap.
    qint64 declared_;
    qint64 produced_ = 0;
    std::uint32_t crc_ = 0;
};

bool copyStored(ZipSource& archive, const ZipEntryInfo& entry, CheckedSink& sink)
{
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (qint64 done = 0; done < entry.compressedSize;) {
        // The last piece is shorter: 300,000 stored bytes are copied as 262,144 and then 37,856.
        const qint64 length = std::min<qint64>(kPiece, entry.compressedSize - done);
        if (!archive.read(entry.dataOffset + done, piece.data(), length) || !sink.write(piece.constData(), length)) {
            return false;
        }
        done += length;
    }
    return true;
}

bool copyDeflated(ZipSource& archive, const ZipEntryInfo& entry, CheckedSink& sink)
{
    z_stream stream{};
    // Negative window bits select raw DEFLATE, as zip entries hold it, without zlib's own header
    // and checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return false;
    }
    QByteArray input(kPiece, Qt::Uninitialized);
    QByteArray output(kPiece, Qt::Uninitialized);
    qint64 consumed = 0;
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            const qint64 length = std::min<qint64>(kPiece, entry.compressedSize - consumed);
            if (length <= 0 || !archive.read(entry.dataOffset + consumed, input.data(), length)) {
                ok = false;
                break;
            }
            consumed += length;
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = static_cast<uInt>(length);
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = static_cast<uInt>(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            ok = false;
            break;
        }
        // Only the filled part of the output goes on: avail_out is the room inflate left unused.
        ok = sink.write(output.constData(), output.size() - stream.avail_out);
    }
    // Failures inside the loop break rather than return, so zlib's state is freed on every path
    // after a successful init.
    inflateEnd(&stream);
    return ok;
}

} // namespace

namespace ZipEntryCopy {

bool decodable(const ZipEntryInfo& entry)
{
    return !entry.encrypted && (entry.method == 0 || entry.method == 8);
}

bool copy(ZipSource& archive, const ZipEntryInfo& entry, QIODevice& out)
{
    // The compressed size is widened before the addition, so the end of the data is compared
    // without 32-bit wrap.
    if (!decodable(entry) || entry.uncompressedSize > ZipReader::kMaxEntrySize
        || entry.dataOffset + qint64(entry.compressedSize) > archive.size()) {
        return false;
    }
    CheckedSink sink(out, entry.uncompressedSize);
    bool ok = false;
    if (entry.method == 0) {
        // Stored data is its own contents, so two different sizes contradict each other.
        ok = entry.compressedSize == entry.uncompressedSize && copyStored(archive, entry, sink);
    } else if (entry.method == 8) {
        ok = copyDeflated(archive, entry, sink);
    }
    return ok && sink.complete(entry.crc);
}

} // namespace ZipEntryCopy
