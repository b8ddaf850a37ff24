/*
 * Lists the entries of a zip archive and decodes them in memory under limits on size. The main
 * route finds the end record in the archive's last bytes, follows it to the central directory and
 * visits each entry's local header to learn where the data starts. The other route scans for local
 * headers from the front. Both list only entries whose data lies inside the archive, and
 * decodeEntry relies on that when it views the data without a check. extract turns to the second
 * route only when the first yields nothing.
 */
#include "spreadsheet/ZipReader.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipMemorySource.h"

#include <QStringDecoder>
#include <algorithm>
#include <limits>
#include <zlib.h>

using namespace ZipBytes;

namespace {

constexpr qsizetype kMaxCommentSize = 65535;
constexpr qsizetype kCentralRecordSize = 46;
constexpr qsizetype kLocalRecordSize = 30;
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
constexpr qsizetype kCentralMethodAt = 10;
constexpr qsizetype kLocalMethodAt = 8;

// Keeps one archive's inflated total under kMaxTotalSize.
class SizeBudget {
public:
    // A refused size takes nothing, so a smaller entry later in the list can still fit.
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

// Unix zip tools keep the file's mode in the upper half of the external
// attributes.
bool isUnixSymlink(std::uint16_t madeBy, std::uint32_t externalAttributes) {
    constexpr std::uint16_t kUnixHost = 3;
    constexpr std::uint32_t kTypeMask = 0170000;
    constexpr std::uint32_t kSymlinkType = 0120000;
    // The type bits are compared without the permissions: mode 0120777 masks to 0120000, a link,
    // and 0100644 to 0100000, a regular file.
    return (madeBy >> 8) == kUnixHost && ((externalAttributes >> 16) & kTypeMask) == kSymlinkType;
}

// The flags, method, CRC and sizes, which local and central records both keep
// in this order from the flags field on; the caller has checked the record
// fits.
ZipEntryInfo recordedEntry(const QByteArray& record, qsizetype methodAt) {
    // The values are given by position, so they must follow the order of ZipEntryInfo's fields.
    // Four bytes of time and date separate the method from the CRC, hence the step of 6: a central
    // record has its method at 10 and its CRC at 16, a local one at 8 and 14. The path, data
    // offset and link mark are left for the caller.
    return ZipEntryInfo{{},
                        read16(record, methodAt),
                        read32(record, methodAt + 6),
                        read32(record, methodAt + 10),
                        read32(record, methodAt + 14),
                        0,
                        false,
                        (read16(record, methodAt - 2) & kEncryptedFlag) != 0};
}

// Takes the decoder by value, so each attempt starts from a fresh state. The error is known only
// after decoding, and a name with any malformed byte is refused rather than returned with
// replacement characters.
std::optional<QString> decodedName(QStringDecoder decoder, QByteArrayView name) {
    QString path = decoder.decode(name);
    return decoder.hasError() ? std::nullopt : std::optional(path);
}

// A name flagged as UTF-8 must be UTF-8. An unflagged one is in the code page
// of the system that wrote it: UTF-8 on most today, GB18030 (or its GBK
// subset) from Chinese Windows. A name that reads as neither is empty.
QString entryPath(const QByteArray& archive, qsizetype at, qsizetype length, std::uint16_t flags) {
    const QByteArrayView name(archive.constData() + at, length);
    // Stateless makes a character cut off at the name's end count as an error instead of being
    // awaited in a next call.
    constexpr auto kFlags = QStringDecoder::Flag::Stateless;
    // UTF-8 is tried first whatever the flag says, because its strict form rejects most text in
    // other encodings, while GB18030 would accept many UTF-8 names as wrong characters.
    // ConvertInitialBom keeps a leading byte order mark as part of the name.
    if (auto utf8 = decodedName(QStringDecoder(QStringDecoder::Utf8, kFlags | QStringDecoder::Flag::ConvertInitialBom),
                                name)) {
        return *utf8;
    }
    if (!(flags & kUtf8NameFlag)) {
        if (auto chinese = decodedName(QStringDecoder("GB18030", kFlags), name)) {
            return *chinese;
        }
    }
    return QString();
}

std::uint64_t read64(const QByteArray& bytes, qsizetype at) {
    return std::uint64_t(read32(bytes, at)) | (std::uint64_t(read32(bytes, at + 4)) << 32);
}

constexpr std::uint32_t kZip64EndSignature = 0x06064B50u;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50u;
constexpr qsizetype kZip64LocatorSize = 20;
constexpr qsizetype kZip64EndSize = 56;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

// Where the central directory lies and how many records it holds: from the
// zip64 end record when a locator stands before the end record (archives of
// more than 65,535 entries or 4 GiB), else from the end record itself.
struct DirectoryPlace {
    qint64 count = 0;
    qint64 offset = 0;
};

std::optional<DirectoryPlace> directoryPlace(ZipSource& archive, const QByteArray& tail, qint64 tailAt,
                                             qsizetype end) {
    // The locator, if there is one, ends exactly where the end record begins. Without it the count
    // and offset come from the end record, whose 22 bytes findEOCD has already found to fit.
    if (end < kZip64LocatorSize || read32(tail, end - kZip64LocatorSize) != kZip64LocatorSignature) {
        return DirectoryPlace{read16(tail, end + 10), read32(tail, end + 16)};
    }
    // Capped at half the 64-bit range, so adding the record's size to a huge position cannot
    // overflow.
    const qint64 recordAt = qint64(std::min<std::uint64_t>(read64(tail, end - kZip64LocatorSize + 8), INT64_MAX / 2));
    // The record is usually close to the end and then comes from the tail already read; only one
    // that is not wholly in there costs another read.
    const QByteArray record = recordAt >= tailAt && recordAt - tailAt + kZip64EndSize <= tail.size()
                                  ? tail.mid(recordAt - tailAt, kZip64EndSize)
                                  : archive.bytes(recordAt, kZip64EndSize);
    if (record.size() < kZip64EndSize || read32(record, 0) != kZip64EndSignature) {
        return std::nullopt;
    }
    const std::uint64_t count = read64(record, 32);
    const std::uint64_t offset = read64(record, 48);
    // Values beyond the signed range would turn negative in the cast below.
    if (count > std::uint64_t(INT64_MAX) || offset > std::uint64_t(INT64_MAX)) {
        return std::nullopt;
    }
    return DirectoryPlace{qint64(count), qint64(offset)};
}

// The zip64 extra field keeps, in this order, the 64-bit values of the sizes
// and the local record's offset whose 32-bit fields are at their maximum. A
// size beyond 32 bits stays at the maximum, which no entry may reach anyway.
void applyZip64Extra(const QByteArray& directory, qint64 extraAt, qint64 extraLength, ZipEntryInfo& entry,
                     qint64& localAt) {
    const qint64 extraEnd = extraAt + extraLength;
    // Each extra field is a 2-byte id, a 2-byte length and that many bytes, so the walk advances
    // by 4 plus the length. An unknown field of length 5 is passed in 9 bytes.
    for (qint64 at = extraAt; at + 4 <= extraEnd; at += 4 + read16(directory, at + 2)) {
        if (read16(directory, at) != kZip64ExtraId) {
            continue;
        }
        qint64 field = at + 4;
        // A field that claims more than the extra area holds is cut at the area's end.
        const qint64 fieldEnd = std::min<qint64>(field + read16(directory, at + 2), extraEnd);
        // Moves on by eight bytes only when a value is taken, so a 32-bit field below its maximum
        // uses up none. With only the uncompressed size and the local offset at the maximum, the
        // first value is the size and the second the offset.
        auto next = [&]() -> std::optional<std::uint64_t> {
            if (field + 8 > fieldEnd) {
                return std::nullopt;
            }
            field += 8;
            return read64(directory, field - 8);
        };
        constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
        // The order of these three tests is the order of the values in the field and must stay so.
        // A missing value leaves the maximum in place.
        if (entry.uncompressedSize == kMax) {
            entry.uncompressedSize = std::uint32_t(std::min<std::uint64_t>(next().value_or(kMax), kMax));
        }
        if (entry.compressedSize == kMax) {
            entry.compressedSize = std::uint32_t(std::min<std::uint64_t>(next().value_or(kMax), kMax));
        }
        if (localAt == qint64(kMax)) {
            // Capped so that adding the local record's size to the offset later cannot overflow.
            localAt = qint64(std::min<std::uint64_t>(next().value_or(kMax), INT64_MAX / 2));
        }
        return;
    }
}

std::optional<QByteArray> decodeEntry(const QByteArray& archive, const ZipEntryInfo& entry,
                                      SizeBudget& budget) {
    // The declared size is charged before anything is decoded and is not given back if decoding
    // fails.
    if (!budget.take(entry.uncompressedSize)) {
        return std::nullopt;
    }
    // A view on the archive's bytes, without a copy.
    const QByteArrayView data(archive.constData() + entry.dataOffset, entry.compressedSize);
    std::optional<QByteArray> contents;
    if (entry.method == kStored) {
        if (data.size() == entry.uncompressedSize) {
            contents = data.toByteArray();
        }
    } else if (entry.method == kDeflated) {
        contents = ZipReader::decodeZlib(data, entry.uncompressedSize);
    }
    // An unsupported method or a wrong length has left contents empty by now, so the CRC is
    // computed only for complete contents.
    if (contents && CRC32::hash(*contents) != entry.crc) {
        return std::nullopt;
    }
    return contents;
}

ZipReader::Entries decodeAll(const QByteArray& archive, const QList<ZipEntryInfo>& list) {
    ZipReader::Entries entries;
    SizeBudget budget;
    for (const ZipEntryInfo& entry : list) {
        // An entry that cannot be decoded is left out and the others are still returned.
        if (auto contents = decodeEntry(archive, entry, budget)) {
            entries.insert(entry.path, *contents);
        }
    }
    return entries;
}

} // namespace

namespace ZipReader {

std::optional<qsizetype> findEOCD(const QByteArray& archive) {
    if (archive.size() < kEndRecordSize) {
        return std::nullopt;
    }
    // The end record is followed only by a comment of at most 65,535 bytes, which bounds the
    // search. In an archive of 100,000 bytes it runs from 99,978 down to 34,443.
    const qsizetype lowest = std::max<qsizetype>(0, archive.size() - kEndRecordSize - kMaxCommentSize);
    // Searching from the back makes the signature nearest the end win.
    for (qsizetype at = archive.size() - kEndRecordSize; at >= lowest; --at) {
        if (read32(archive, at) == kEndSignature) {
            return at;
        }
    }
    return std::nullopt;
}

QList<ZipEntryInfo> centralDirectoryEntries(const QByteArray& archive) {
    ZipMemorySource source(archive);
    return centralDirectoryEntries(source);
}

QList<ZipEntryInfo> centralDirectoryEntries(ZipSource& archive) {
    return centralDirectory(archive).entries;
}

// declaredCount is what the archive claims and entries what could be located, so a caller can tell
// an incomplete list by comparing them.
CentralDirectory centralDirectory(ZipSource& archive) {
    CentralDirectory result;
    QList<ZipEntryInfo>& list = result.entries;
    const qint64 size = archive.size();
    // One read covers every place the end record can have. The position findEOCD returns counts
    // from tailAt, not from the archive's start.
    const qint64 tailAt = std::max<qint64>(0, size - kEndRecordSize - kMaxCommentSize);
    const QByteArray tail = archive.bytes(tailAt, size - tailAt);
    const auto end = findEOCD(tail);
    if (!end) {
        return result;
    }
    const std::optional<DirectoryPlace> place = directoryPlace(archive, tail, tailAt, *end);
    if (!place) {
        // A zip64 archive whose count cannot be read: no number of entries
        // found could be told whole.
        result.declaredCount = std::numeric_limits<qint64>::max();
        return result;
    }
    result.declaredCount = place->count;
    // An offset beyond the archive becomes its end, which gives an empty directory instead of a
    // negative length.
    const qint64 directoryAt = std::min(place->offset, size);
    // The directory as far as the archive's end; record positions below count
    // from its start.
    const QByteArray directory = directoryAt >= tailAt
                                     ? tail.sliced(std::min<qint64>(directoryAt - tailAt, tail.size()))
                                     : archive.bytes(directoryAt, size - directoryAt);
    qint64 e = 0;
    char local[kLocalRecordSize];
    // The declared count is only an upper bound: the loop also stops at the first position that
    // holds no complete central record, so a huge count costs no extra rounds.
    for (qint64 i = 0; i < place->count; ++i) {
        // A broken central record ends the list, because the next one can be found only through
        // its lengths. A bad local header further down skips just its own entry.
        if (e + kCentralRecordSize > directory.size() || read32(directory, e) != kCentralSignature) {
            break;
        }
        ZipEntryInfo entry = recordedEntry(directory, e + kCentralMethodAt);
        const std::uint16_t nameLength = read16(directory, e + 28);
        const std::uint16_t extraLength = read16(directory, e + 30);
        const qint64 recordLength = kCentralRecordSize + nameLength + extraLength + read16(directory, e + 32);
        // The record's comment is left out of this test since it is never read; the next round
        // checks its own position.
        if (e + kCentralRecordSize + nameLength + extraLength > directory.size()) {
            break;
        }
        entry.path = entryPath(directory, e + kCentralRecordSize, nameLength, read16(directory, e + 8));
        entry.symlink = isUnixSymlink(read16(directory, e + 4), read32(directory, e + 38));
        qint64 localAt = read32(directory, e + 42);
        // Has to come before localAt and the compressed size are used, since either may still be
        // the zip64 placeholder.
        applyZip64Extra(directory, e + kCentralRecordSize + nameLength, extraLength, entry, localAt);
        // Advanced before the tests that skip an entry, so that each continue moves on to the next
        // record. A name of 10 bytes without extra field or comment makes a step of 56.
        e += recordLength;
        if (localAt + kLocalRecordSize > size || !archive.read(localAt, local, kLocalRecordSize)) {
            continue;
        }
        // Wraps the local array without copying, so header is valid only until the next round
        // overwrites it.
        const QByteArray header = QByteArray::fromRawData(local, kLocalRecordSize);
        if (read32(header, 0) != kLocalSignature) {
            continue;
        }
        // The name and extra lengths are taken from the local header, because its extra field may
        // differ in length from the central one and the data starts after the local one.
        entry.dataOffset = localAt + kLocalRecordSize + read16(header, 26) + read16(header, 28);
        if (entry.dataOffset + entry.compressedSize > size) {
            continue;
        }
        list.append(entry);
    }
    return result;
}

// Loads the whole archive, since the scan may have to look at every byte for a signature.
QList<ZipEntryInfo> localHeaderEntries(ZipSource& archive) {
    const QByteArray all = archive.bytes(0, archive.size());
    return localHeaderEntries(all);
}

QList<ZipEntryInfo> localHeaderEntries(const QByteArray& archive) {
    QList<ZipEntryInfo> list;
    qint64 p = 0;
    while (p + kLocalRecordSize <= archive.size()) {
        const std::uint32_t signature = read32(archive, p);
        // The central directory follows the entries, so its first record ends the scan.
        if (signature == kCentralSignature) {
            break;
        }
        if (signature != kLocalSignature) {
            // Bytes that start no header are passed one at a time until the next signature.
            ++p;
            continue;
        }
        const std::uint16_t flags = read16(archive, p + 6);
        ZipEntryInfo entry = recordedEntry(archive, p + kLocalMethodAt);
        const std::uint16_t nameLength = read16(archive, p + 26);
        entry.dataOffset = p + kLocalRecordSize + nameLength + read16(archive, p + 28);
        // With the descriptor flag the sizes follow the data instead of standing in the header, so
        // the next header's place is unknown and the scan ends with what it has.
        if (entry.dataOffset > archive.size() || (flags & kDataDescriptorFlag)) {
            break;
        }
        entry.path = entryPath(archive, p + kLocalRecordSize, nameLength, flags);
        if (entry.compressedSize == 0) {
            // An empty entry whatever its method; anything else declared here
            // has no data to back it.
            if (entry.uncompressedSize == 0 && entry.crc == 0) {
                entry.method = kStored;
                list.append(entry);
            }
            p = entry.dataOffset;
            continue;
        }
        if (entry.dataOffset + entry.compressedSize > archive.size()) {
            break;
        }
        list.append(entry);
        // Jumps over the data, so signatures inside it are not taken for headers. A header at 0
        // with a 5-byte name, no extra field and 100 bytes of data leads to 135.
        p = entry.dataOffset + entry.compressedSize;
    }
    return list;
}

Entries extractViaCentralDirectory(const QByteArray& archive) {
    return decodeAll(archive, centralDirectoryEntries(archive));
}

Entries extractViaLocalHeaders(const QByteArray& archive) {
    return decodeAll(archive, localHeaderEntries(archive));
}

// The fallback replaces the first result only when that is empty: if even one entry was decoded,
// entries missing from the directory route are not looked for again.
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
    // The spare byte exposes a stream that yields more than declared, and gives inflate some room
    // even when the declared size is 0.
    out.resize(std::min<qsizetype>(uncompressedSize, kChunk) + 1);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    qsizetype produced = 0;
    while (status == Z_OK) {
        if (produced == out.size()) {
            // With 100 declared the buffer has 101 bytes; once all are filled the stream is too
            // long, and status is still Z_OK, so the test after the loop refuses it.
            if (produced > qsizetype(uncompressedSize)) {
                break;
            }
            // Doubles up to the declared size plus the spare byte: for 200,000 declared the sizes
            // are 65,537, 131,074 and 200,001.
            out.resize(std::min<qsizetype>(produced * 2, qsizetype(uncompressedSize) + 1));
        }
        // Set again in each round because resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    // Input that stops early ends the loop with another status than Z_STREAM_END, so truncated
    // data is refused as well as a wrong length.
    if (status != Z_STREAM_END || produced != qsizetype(uncompressedSize)) {
        return std::nullopt;
    }
    out.truncate(produced);
    return out;
}

} // namespace ZipReader
