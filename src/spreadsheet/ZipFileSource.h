#pragma once

#include "spreadsheet/ZipSource.h"

#include <QFile>

// An archive read from a file piece by piece, so a workbook is never held
// whole. A failed read throws KivoraError with the platform's text.
class ZipFileSource final : public ZipSource {
public:
    // The file must be open for reading.
    explicit ZipFileSource(QFile& file);

    qint64 size() const override { return size_; }
    bool read(qint64 offset, char* out, qint64 length) override;

private:
    QFile& file_;
    qint64 size_;
};
