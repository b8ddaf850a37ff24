#pragma once

#include "spreadsheet/ZipDosTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class QIODevice;

// Packs files as stored entries into one archive held in memory. Every entry
// carries the moment the writer was made as its modification time.
class ZipWriter {
public:
    // Refuses (ZipWriterError) what the format's 16- and 32-bit fields cannot
    // hold rather than writing wrapped sizes or offsets.
    void add(const QString& path, const QByteArray& data);
    // The same for data that `write` puts straight into the archive: it gets
    // room for `sizeBound` bytes and returns the end of what it wrote.
    void add(const QString& path, qsizetype sizeBound, const std::function<char*(char*)>& write);

    // The whole archive; the writer is left as it was.
    QByteArray finalize() const&;
    // The whole archive without copying what was added; the writer is spent.
    QByteArray finalize() &&;
    // Writes the same bytes to a device; false when the device fails.
    bool finalize(QIODevice& device) const;

    std::uint16_t entryCount() const { return entryCount_; }

private:
    QByteArray endRecord() const;

    QByteArray localPart_;
    QByteArray centralDirectory_;
    std::uint16_t entryCount_ = 0;
    std::uint32_t nextOffset_ = 0;
    ZipDosTime modified_ = ZipDosTime::now();
};
