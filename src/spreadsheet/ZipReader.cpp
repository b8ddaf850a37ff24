#include "spreadsheet/ZipReader.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipBytes.h"

#include <QStringDecoder>
#include <algorithm>
#include <zlib.h>

using namespace ZipBytes;

namespace {

constexpr qsizetype kEndRecordSize = 22;
constexpr qsizetype kMaxCommentSize = 65535;
constexpr qsizetype kCentralRecordSize = 46;
constexpr qsizetype kLocalRecordSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;

// What one entry's header says about its data.
struct EntryHeader {
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
};

// Keeps one archive's inflated total under kMaxTotalSize.
class SizeBudget {
public:
    bool take(qint64 size) {
        if (size > remaining_) {
            return false;
        }
        remaining_ -= size;
        return true;
    }

private:
    qint64 remaining_ = ZipReader::kMaxTotalSize;
};

QString entryPath(const QByteArray& archive, qsizetype at, qsizetype length) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString path = decoder.decode(QByteArrayView(archive.constData() + at, length));
    return decoder.hasError() ? QString() : path;
}

std::optional<QByteArray> decodeEntry(QByteArrayView data, const EntryHeader& header, SizeBudget& budget) {
    if (!budget.take(header.uncompressedSize)) {
        return std::nullopt;
    }
    std::optional<QByteArray> contents;
    if (header.method == kStored) {
        if (data.size() == header.uncompressedSize) {
            contents = data.toByteArray();
        }
    } else if (header.method == kDeflated) {
        contents = ZipReader::decodeZlib(data, header.uncompressedSize);
    }
    if (contents && CRC32::hash(*contents) != header.crc) {
        return std::nullopt;
    }
    return contents;
}

} // namespace

namespace ZipReader {

std::optional<qsizetype> findEOCD(const QByteArray& archive) {
    if (archive.size() < kEndRecordSize) {
        return std::nullopt;
    }
    const qsizetype lowest = std::max<qsizetype>(0, archive.size() - kEndRecordSize - kMaxCommentSize);
    for (qsizetype at = archive.size() - kEndRecordSize; at >= lowest; --at) {
        if (read32(archive, at) == kEndSignature) {
            return at;
        }
    }
    return std::nullopt;
}

Entries extractViaCentralDirectory(const QByteArray& archive) {
    Entries entries;
    const auto end = findEOCD(archive);
    if (!end) {
        return entries;
    }
    const std::uint16_t count = read16(archive, *end + 10);
    qint64 e = read32(archive, *end + 16);
    SizeBudget budget;
    for (int i = 0; i < count; ++i) {
        if (e + kCentralRecordSize > archive.size() || read32(archive, e) != kCentralSignature) {
            break;
        }
        EntryHeader header{read16(archive, e + 10), read32(archive, e + 16), read32(archive, e + 20),
                           read32(archive, e + 24)};
        const std::uint16_t nameLength = read16(archive, e + 28);
        const qint64 recordLength =
            kCentralRecordSize + nameLength + read16(archive, e + 30) + read16(archive, e + 32);
        if (e + kCentralRecordSize + nameLength > archive.size()) {
            break;
        }
        const QString path = entryPath(archive, e + kCentralRecordSize, nameLength);
        const qint64 local = read32(archive, e + 42);
        e += recordLength;
        if (local + kLocalRecordSize > archive.size() || read32(archive, local) != kLocalSignature) {
            continue;
        }
        const qint64 dataStart =
            local + kLocalRecordSize + read16(archive, local + 26) + read16(archive, local + 28);
        if (dataStart + header.compressedSize > archive.size()) {
            continue;
        }
        const QByteArrayView data(archive.constData() + dataStart, header.compressedSize);
        if (auto contents = decodeEntry(data, header, budget)) {
            entries.insert(path, *contents);
        }
    }
    return entries;
}

Entries extractViaLocalHeaders(const QByteArray& archive) {
    Entries entries;
    SizeBudget budget;
    qint64 p = 0;
    while (p + kLocalRecordSize <= archive.size()) {
        const std::uint32_t signature = read32(archive, p);
        if (signature == kCentralSignature) {
            break;
        }
        if (signature != kLocalSignature) {
            ++p;
            continue;
        }
        const std::uint16_t flags = read16(archive, p + 6);
        EntryHeader header{read16(archive, p + 8), read32(archive, p + 14), read32(archive, p + 18),
                           read32(archive, p + 22)};
        const std::uint16_t nameLength = read16(archive, p + 26);
        const qint64 dataStart = p + kLocalRecordSize + nameLength + read16(archive, p + 28);
        if (dataStart > archive.size() || (flags & kDataDescriptorFlag)) {
            break;
        }
        const QString path = entryPath(archive, p + kLocalRecordSize, nameLength);
        if (header.compressedSize == 0) {
            if (header.uncompressedSize == 0 && header.crc == 0) {
                entries.insert(path, QByteArray());
            }
            p = dataStart;
            continue;
        }
        if (dataStart + header.compressedSize > archive.size()) {
            break;
        }
        const QByteArrayView data(archive.constData() + dataStart, header.compressedSize);
        if (auto contents = decodeEntry(data, header, budget)) {
            entries.insert(path, *contents);
        }
        p = dataStart + header.compressedSize;
    }
    return entries;
}

Entries extract(const QByteArray& archive) {
    Entries entries = extractViaCentralDirectory(archive);
    if (entries.isEmpty()) {
        entries = extractViaLocalHeaders(archive);
    }
    if (entries.isEmpty()) {
        throw ExcelIOError(ExcelIOError::Case::unzipFailed);
    }
    return entries;
}

std::optional<QByteArray> decodeZlib(QByteArrayView compressed, std::uint32_t uncompressedSize) {
    if (uncompressedSize > kMaxEntrySize) {
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    // Grows with what the stream really yields, so a declared size costs nothing
    // until the data backs it up.
    QByteArray out;
    constexpr qsizetype kChunk = 64 * 1024;
    out.resize(std::min<qsizetype>(uncompressedSize, kChunk) + 1);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    qsizetype produced = 0;
    while (status == Z_OK) {
        if (produced == out.size()) {
            if (produced > qsizetype(uncompressedSize)) {
                break;
            }
            out.resize(std::min<qsizetype>(produced * 2, qsizetype(uncompressedSize) + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != qsizetype(uncompressedSize)) {
        return std::nullopt;
    }
    out.truncate(produced);
    return out;
}

} // namespace ZipReader
