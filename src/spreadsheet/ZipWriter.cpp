#include "spreadsheet/ZipWriter.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipWriterError.h"

#include <QIODevice>
#include <limits>

using namespace ZipBytes;

namespace {

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kUtf8NameFlag = 0x0800;
constexpr qint64 kMax32 = std::numeric_limits<std::uint32_t>::max();

void appendCommonFields(QByteArray& out, std::uint32_t crc, std::uint32_t size, std::uint16_t nameLength) {
    append16(out, kUtf8NameFlag);
    append16(out, 0); // stored
    append16(out, 0); // time
    append16(out, 0); // date
    append32(out, crc);
    append32(out, size);
    append32(out, size);
    append16(out, nameLength);
    append16(out, 0); // extra field
}

} // namespace

void ZipWriter::add(const QString& path, const QByteArray& data) {
    const QByteArray name = path.toUtf8();
    if (entryCount_ == std::numeric_limits<std::uint16_t>::max()) {
        throw ZipWriterError(ZipWriterError::Case::tooManyEntries);
    }
    if (name.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw ZipWriterError(ZipWriterError::Case::pathTooLong);
    }
    const qint64 localLength = 30 + name.size() + data.size();
    const qint64 centralLength = centralDirectory_.size() + 46 + name.size();
    if (data.size() > kMax32 || localPart_.size() + localLength > kMax32 || centralLength > kMax32) {
        throw ZipWriterError(ZipWriterError::Case::tooLarge);
    }
    const std::uint32_t crc = CRC32::hash(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto nameLength = static_cast<std::uint16_t>(name.size());

    append32(localPart_, kLocalSignature);
    append16(localPart_, kVersion);
    appendCommonFields(localPart_, crc, size, nameLength);
    localPart_.append(name);
    localPart_.append(data);

    append32(centralDirectory_, kCentralSignature);
    append16(centralDirectory_, kVersion);
    append16(centralDirectory_, kVersion);
    appendCommonFields(centralDirectory_, crc, size, nameLength);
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
    out.reserve(22);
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

QByteArray ZipWriter::finalize() const {
    QByteArray out;
    out.reserve(localPart_.size() + centralDirectory_.size() + 22);
    out.append(localPart_);
    out.append(centralDirectory_);
    out.append(endRecord());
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
