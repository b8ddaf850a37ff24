#pragma once

#include "spreadsheet/ZipSource.h"

// An archive held in memory; the bytes must outlive the source.
class ZipMemorySource final : public ZipSource {
public:
    explicit ZipMemorySource(const QByteArray& archive)
        : archive_(archive) {}

    qint64 size() const override { return archive_.size(); }
    bool read(qint64 offset, char* out, qint64 length) override;
    const char* data() const override { return archive_.constData(); }

private:
    const QByteArray& archive_;
};
