/*
 * Writes a stored zip sequentially: each entry's local header and data go to the device at once,
 * while its directory record is collected in memory until finish() appends the directory and end
 * record. written_ counts the archive bytes completed so far and serves both as the next entry's
 * offset and, at the end, as the directory's offset. add() has its data at hand and can hash
 * first; addFile() learns the checksum while copying and seeks back to patch the header. finish()
 * has to be called once, after the last entry.
 */
#include "spreadsheet/ZipStreamWriter.h"

#include "platform/ExportFileError.h"
#include "spreadsheet/CRC32.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipEntryHeader.h"
#include "spreadsheet/ZipWriterError.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <limits>

using namespace ZipBytes;

namespace {

constexpr qint64 kChunkBytes = 1 << 20;

QByteArray crcBytes(std::uint32_t crc)
{
    QByteArray out;
    append32(out, crc);
    return out;
}

} // namespace

// One entry being written: its name, size and running checksum.
class ZipStreamWriter::Entry {
public:
    // The size is fixed here, before any data is written, and every header of the entry repeats
    // it.
    Entry(const QString& path, qint64 size, ZipDosTime modified)
        : name(path.toUtf8())
        , size(size)
        , modified_(modified)
    {
    }

    void hash(QByteArrayView data) { crc_ = CRC32::extend(crc_, data); }
    std::uint32_t crc() const { return crc_; }

    QByteArray localHeader() const { return header().localHeader(); }
    void appendCentralEntry(QByteArray& out, qint64 offset) const
    {
        header().appendCentralRecord(out, static_cast<std::uint32_t>(offset));
    }

    const QByteArray name;
    const qint64 size;

private:
    // Built afresh on each call, so a local header asked for before hashing carries checksum 0,
    // while the central record made afterwards carries the final one.
    ZipEntryHeader header() const { return {name, crc_, static_cast<std::uint32_t>(size), modified_}; }

    ZipDosTime modified_;
    std::uint32_t crc_ = 0;
};

// The archive may begin behind other bytes: start_ remembers where, and stored offsets count from
// there, so the first entry has offset 0 even if the device stood at 500.
ZipStreamWriter::ZipStreamWriter(QIODevice& device)
    : device_(device)
    , start_(device.pos())
    , modified_(ZipDosTime::now())
{
}

void ZipStreamWriter::write(const QByteArray& bytes)
{
    if (device_.write(bytes) != bytes.size()) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, device_.errorString());
    }
}

void ZipStreamWriter::refuseBeyondLimits(const Entry& entry) const
{
    // One more entry would wrap the 16-bit counter to 0, so 65535 entries are accepted and the
    // next is refused.
    if (entryCount_ == std::numeric_limits<std::uint16_t>::max()) {
        throw ZipWriterError(ZipWriterError::Case::tooManyEntries);
    }
    if (entry.name.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw ZipWriterError(ZipWriterError::Case::pathTooLong);
    }
    // Summed in 64 bits, so an oversized total is seen here before the casts to 32 bits could cut
    // it. Checking happens before the first byte goes out, so a refusal leaves the device
    // untouched.
    const qint64 localLength = ZipEntryHeader::localLength + entry.name.size() + entry.size;
    if (entry.size > kMax32 || written_ + localLength > kMax32
        || centralDirectory_.size() + ZipEntryHeader::centralLength + entry.name.size() > kMax32) {
        throw ZipWriterError(ZipWriterError::Case::tooLarge);
    }
}

// Runs once the entry's bytes are out. A failed addFile() never gets here, so it leaves no
// directory record, and written_ still points at the place where the dropped entry began.
void ZipStreamWriter::close(const Entry& entry, qint64 offset)
{
    entry.appendCentralEntry(centralDirectory_, offset);
    written_ += ZipEntryHeader::localLength + entry.name.size() + entry.size;
    ++entryCount_;
}

void ZipStreamWriter::add(const QString& path, const QByteArray& data)
{
    Entry entry(path, data.size(), modified_);
    refuseBeyondLimits(entry);
    entry.hash(data);
    const qint64 offset = written_;
    write(entry.localHeader());
    write(data);
    close(entry, offset);
}

bool ZipStreamWriter::addFile(const QString& path, const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The size read now is a promise made in the header: a file that grows meanwhile is copied
    // only up to it, and one that ends early is dropped.
    Entry entry(path, file.size(), modified_);
    refuseBeyondLimits(entry);
    const qint64 offset = written_;
    write(entry.localHeader());
    qint64 copied = 0;
    while (copied < entry.size) {
        const QByteArray chunk = file.read(std::min(kChunkBytes, entry.size - copied));
        if (chunk.isEmpty()) {
            // The file shrank or failed while being read: it is left out.
            rewind(offset);
            return false;
        }
        entry.hash(chunk);
        write(chunk);
        copied += chunk.size();
    }
    // The header went out before the checksum was known.
    seekTo(offset + ZipEntryHeader::crcOffset);
    write(crcBytes(entry.crc()));
    // Patching left the position just behind the checksum; without this seek the next entry would
    // overwrite this one's data.
    seekTo(offset + ZipEntryHeader::localLength + entry.name.size() + entry.size);
    close(entry, offset);
    return true;
}

void ZipStreamWriter::finish()
{
    QByteArray end;
    append32(end, kEndSignature);
    // Both disk numbers are 0: the archive is one piece, so the count on this disk and the total
    // count below are equal.
    append16(end, 0);
    append16(end, 0);
    append16(end, entryCount_);
    append16(end, entryCount_);
    append32(end, static_cast<std::uint32_t>(centralDirectory_.size()));
    // The directory follows the last entry directly, so its offset is the number of bytes written
    // before it.
    append32(end, static_cast<std::uint32_t>(written_));
    append16(end, 0);
    write(centralDirectory_);
    write(end);
}

void ZipStreamWriter::seekTo(qint64 offset)
{
    if (!device_.seek(start_ + offset)) {
        throw ExportFileError(ExportFileError::Case::WriteFailed, device_.errorString());
    }
}

void ZipStreamWriter::rewind(qint64 offset)
{
    // Seeking alone would leave the abandoned bytes behind the new end if nothing longer followed,
    // so files and buffers are also cut to this length. QFileDevice covers both QFile and
    // QSaveFile.
    seekTo(offset);
    if (auto* file = qobject_cast<QFileDevice*>(&device_)) {
        file->resize(start_ + offset);
    } else if (auto* buffer = qobject_cast<QBuffer*>(&device_)) {
        buffer->buffer().truncate(start_ + offset);
    }
}
