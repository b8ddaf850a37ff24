#include "spreadsheet/ZipWriter.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipWriterError.h"

#include <QIODevice>
#include <cstring>
#include <limits>

using namespace ZipBytes;

namespace {

constexpr qsizetype kLocalHeaderSize = 30;
constexpr qsizetype kCentralHeaderSize = 46;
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
    const qsizetype dataAt = headerAt + kLocalHeaderSize + name.size();
    localPart_.reserve(dataAt + sizeBound + kTailRoom);
    localPart_.resize(dataAt + sizeBound);
    qsizetype size = 0;
    try {
        char* data = localPart_.data() + dataAt;
        size = write(data) - data;
    } catch (...) {
        localPart_.truncate(headerAt);
        throw;
    }
    localPart_.truncate(dataAt + size);

    const qint64 localLength = kLocalHeaderSize + name.size() + size;
    const qint64 centralLength = centralDirectory_.size() + kCentralHeaderSize + name.size();
    if (size > kMax32 || headerAt + localLength > kMax32 || centralLength > kMax32) {
        localPart_.truncate(headerAt);
        throw ZipWriterError(ZipWriterError::Case::tooLarge);
    }
    const std::uint32_t crc = CRC32::hash(QByteArrayView(localPart_.constData() + dataAt, size));
    const auto size32 = static_cast<std::uint32_t>(size);
    const auto nameLength = static_cast<std::uint16_t>(name.size());

    QByteArray header;
    header.reserve(kLocalHeaderSize + name.size());
    append32(header, kLocalSignature);
    append16(header, kVersion);
    appendCommonFields(header, crc, size32, nameLength);
    header.append(name);
    std::memcpy(localPart_.data() + headerAt, header.constData(), static_cast<std::size_t>(header.size()));

    append32(centralDirectory_, kCentralSignature);
    append16(centralDirectory_, kVersion);
    append16(centralDirectory_, kVersion);
    appendCommonFields(centralDirectory_, crc, size32, nameLength);
    append16(centralDirectory_, 0); // comment
    append16(centralDirectory_, 0); // disk number start
    append16(centralDirectory_, 0); // internal attributes
    append32(centralDirectory_, 0); // external attributes
    append32(centralDirectory_, nextOffset_);
    centralDirectory_.append(name);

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
    const QByteArray end = endRecord();
    QByteArray out = std::move(localPart_);
    out.append(centralDirectory_);
    out.append(end);
    return out;
}

bool ZipWriter::finalize(QIODevice& device) const {
    const QByteArray end = endRecord();
    for (const QByteArray* part : {&localPart_, &centralDirectory_, &end}) {
        if (device.write(*part) != part->size()) {
            return false;
        }
    }
    return true;
}
