#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

// Packs files as stored entries into one archive held in memory.
class ZipWriter {
public:
    // Refuses (ZipWriterError) what the format's 16- and 32-bit fields cannot
    // hold rather than writing wrapped sizes or offsets.
    void add(const QString& path, const QByteArray& data);

    // The whole archive; the writer is left as it was.
    QByteArray finalize() const;
    // Writes the same bytes to a device; false when the device fails.
    bool finalize(QIODevice& device) const;

    std::uint16_t entryCount() const { return entryCount_; }

private:
    QByteArray endRecord() const;

    QByteArray localPart_;
    QByteArray centralDirectory_;
    std::uint16_t entryCount_ = 0;
    std::uint32_t nextOffset_ = 0;
};
