#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const SheetRows rows = ExcelIO::readCSV(bytes);
        // What we write must read back as the same rows (a tab inside a cell
        // would make the reader choose tab as the delimiter, as spreadsheet
        // applications do).
        const bool hasTab = std::any_of(rows.begin(), rows.end(), [](const QStringList& row) {
            return std::any_of(row.begin(), row.end(),
                               [](const QString& cell) { return cell.contains(u'\t'); });
        });
        if (!hasTab && ExcelIO::readCSV(ExcelIO::writeCSV(rows)) != rows) {
            __builtin_trap();
        }
    } catch (const ExcelIOError&) {
    }
    return 0;
}
