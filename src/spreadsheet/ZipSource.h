#pragma once

#include <QByteArray>

// Random access to the bytes of an archive, held in memory or read from a
// file as they are needed.
class ZipSource {
public:
    virtual ~ZipSource() = default;

    virtual qint64 size() const = 0;
    // `length` bytes from `offset` on; false when they cannot all be read.
    virtual bool read(qint64 offset, char* out, qint64 length) = 0;
    // All bytes, when they are held in memory; null otherwise.
    virtual const char* data() const { return nullptr; }

    // The bytes from `offset` to `offset + length` (cut at the end), without
    // a copy when they are in memory; empty when they cannot be read.
    QByteArray bytes(qint64 offset, qint64 length);
};
