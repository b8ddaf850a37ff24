#pragma once

#include "spreadsheet/ZipDosTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

// Packs files as stored entries straight into a device, entry by entry, so an
// archive of large files never sits in memory: only the central directory is
// kept until finish(). The bytes are those ZipWriter makes of the same entries
// at the same moment.
// The device must allow seeking back (a file, a QSaveFile, a buffer): each
// entry's checksum is filled in after its data has been written.
//
//     ExportFile::write(name, [&](QIODevice& device) {
//         ZipStreamWriter zip(device);
//         zip.add("摘要.txt", summary);
//         zip.addFile("照片/a.jpg", photoPath);
//         zip.finish();
//     });
class ZipStreamWriter {
public:
    explicit ZipStreamWriter(QIODevice& device);

    // Refuses (ZipWriterError) what the format's 16- and 32-bit fields cannot
    // hold; throws ExportFileError when the device fails.
    void add(const QString& path, const QByteArray& data);
    // The file's bytes, read a piece at a time. Returns false, leaving the
    // archive as it was, when the file cannot be read.
    bool addFile(const QString& path, const QString& filePath);
    // Writes the central directory and the end record.
    void finish();

    std::uint16_t entryCount() const { return entryCount_; }

private:
    class Entry;

    void refuseBeyondLimits(const Entry& entry) const;
    void write(const QByteArray& bytes);
    void close(const Entry& entry, qint64 offset);
    void seekTo(qint64 offset);
    // Drops a half-written entry that began at `offset`.
    void rewind(qint64 offset);

    QIODevice& device_;
    const qint64 start_;
    QByteArray centralDirectory_;
    std::uint16_t entryCount_ = 0;
    qint64 written_ = 0;
    ZipDosTime modified_;
};
