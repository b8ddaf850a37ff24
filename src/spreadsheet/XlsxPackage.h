#pragma once

#include "spreadsheet/ZipEntryInfo.h"
#include "spreadsheet/ZipEntryInput.h"

#include <QByteArray>

class ZipSource;
#include <QMap>
#include <QStringList>

// The parts of a workbook archive, each read while it is inflated. The
// archive must outlive the package.
class XlsxPackage {
public:
    // No part may inflate to more than this.
    static constexpr qint64 kMaxPartSize = qint64(256) << 20;

    // Throws ExcelIOError::unzipFailed when the bytes hold no entry.
    explicit XlsxPackage(ZipSource& archive);

    bool contains(const QString& path) const { return entries_.contains(path); }
    // Entry paths in sorted order.
    QStringList paths() const { return entries_.keys(); }

    // The part's contents as they are inflated. Throws ExcelIOError::tooLarge
    // at once when the part declares more than kMaxPartSize, unzipFailed when
    // it is missing, and while it is read when it turns out damaged.
    ZipEntryInput open(const QString& path) const;

private:
    ZipSource& archive_;
    QMap<QString, ZipEntryInfo> entries_;
};
