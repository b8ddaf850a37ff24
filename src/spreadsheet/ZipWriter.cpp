/*
 * Builds a stored zip in two growing buffers: localPart_ takes headers and data, centralDirectory_
 * takes one record per entry. Both add() overloads end in the callback form, which leaves a gap
 * for the header, lets the caller write behind it, then fills the gap once size and checksum are
 * known. An entry that fails is cut off again before the directory or counters change, so the
 * writer stays usable. The finalize() overloads join the same three parts and differ in whether
 * they copy, move or stream them.
 */
#include "spreadsheet/ZipWriter.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipEntryHeader.h"
#include "spreadsheet/ZipWriterError.h"

#include <QIODevice>
#include <cstring>
#include <limits>

using namespace ZipBytes;

namespace {

// Room kept after a written entry, so the central directory and end record of
// a small archive join it without moving the data.
constexpr qsizetype kTailRoom = 64 * 1024;

} // namespace

void ZipWriter::add(const QString& path, const QByteArray& data) {
    add(path, data.size(), [&data](char* out) {
        std::memcpy(out, data.constData(), static_cast<std::size_t>(data.size()));
        return out + data.size();
    });
}

void ZipWriter::add(const QString& path, qsizetype sizeBound, const std::function<char*(char*)>& write) {
    const QByteArray name = path.toUtf8();
    if (entryCount_ == std::numeric_limits<std::uint16_t>::max()) {
        throw ZipWriterError(ZipWriterError::Case::tooManyEntries);
    }
    if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw ZipWriterError(ZipWriterError::Case::pathTooLong);
    }
    // The data is written where it stays; its header goes in front once its
    // size and CRC are known.
    const qsizetype headerAt = localPart_.size();
    // With the format's 30-byte fixed header and a 5-byte name, the first entry's data starts at
    // 35. If 100 bytes are allowed and 40 used, the buffer grows to 135 and is cut back to 75.
    const qsizetype dataAt = headerAt + ZipEntryHeader::localLength + name.size();
    localPart_.reserve(dataAt + sizeBound + kTailRoom);
    localPart_.resize(dataAt + sizeBound);
    qsizetype size = 0;
    try {
        char* data = localPart_.data() + dataAt;
        // The callback must return a pointer between data and data + sizeBound, since the distance
        // becomes the entry's size. It must not add to this writer, which could move the buffer
        // under its pointer.
        size = write(data) - data;
    } catch (...) {
        localPart_.truncate(headerAt);
        throw;
    }
    localPart_.truncate(dataAt + size);

    const qint64 localLength = ZipEntryHeader::localLength + name.size() + size;
    const qint64 centralLength = centralDirectory_.size() + ZipEntryHeader::centralLength + name.size();
    // The true size is known only now, so the limit is checked after writing, and the entry is
    // taken off again before anything else records it.
    if (size > kMax32 || headerAt + localLength > kMax32 || centralLength > kMax32) {
        localPart_.truncate(headerAt);
        throw ZipWriterError(ZipWriterError::Case::tooLarge);
    }
    ZipEntryHeader entry;
    entry.name = name;
    entry.crc = CRC32::hash(QByteArrayView(localPart_.constData() + dataAt, size));
    entry.size = static_cast<std::uint32_t>(size);
    entry.modified = modified_;
    const QByteArray header = entry.localHeader();
    std::memcpy(localPart_.data() + headerAt, header.constData(), static_cast<std::size_t>(header.size()));
    // nextOffset_ equals headerAt here, because each finished entry advances it by exactly the
    // bytes it added to localPart_.
    entry.appendCentralRecord(centralDirectory_, nextOffset_);

    nextOffset_ += static_cast<std::uint32_t>(localLength);
    ++entryCount_;
}

QByteArray ZipWriter::endRecord() const {
    QByteArray out;
    out.reserve(kEndRecordSize);
    append32(out, kEndSignature);
    append16(out, 0);
    append16(out, 0);
    append16(out, entryCount_);
    append16(out, entryCount_);
    append32(out, static_cast<std::uint32_t>(centralDirectory_.size()));
    // The directory starts right after the local part, so that part's size is the directory's
    // offset.
    append32(out, static_cast<std::uint32_t>(localPart_.size()));
    append16(out, 0);
    return out;
}

QByteArray ZipWriter::finalize() const& {
    QByteArray out;
    out.reserve(localPart_.size() + centralDirectory_.size() + kEndRecordSize);
    out.append(localPart_);
    out.append(centralDirectory_);
    out.append(endRecord());
    return out;
}

QByteArray ZipWriter::finalize() && {
    // The end record reads localPart_.size(), so it has to be made before the move empties that
    // buffer.
    const QByteArray end = endRecord();
    QByteArray out = std::move(localPart_);
    out.append(centralDirectory_);
    out.append(end);
    return out;
}

bool ZipWriter::finalize(QIODevice& device) const {
    const QByteArray end = endRecord();
    for (const QByteArray* part : {&localPart_, &centralDirectory_, &end}) {
        // A short write counts as failure, and the parts already written stay on the device.
        if (device.write(*part) != part->size()) {
            return false;
        }
    }
    return true;
}
