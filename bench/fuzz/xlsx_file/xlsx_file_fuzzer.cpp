#include "../FuzzInputFile.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/SheetLimits.h"

#include <cstddef>
#include <cstdint>

// A workbook as an import reads it: from a file, a piece at a time. Whatever
// it reads holds to the import limits and matches the reading from memory.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzInputFile(QStringLiteral("sheet.xlsx"), data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<NumberedRow> fromFile;
    try {
        fromFile = ExcelIO::readNumberedRows(path);
    } catch (const KivoraError&) {
        return 0;
    }
    if (fromFile.size() > SheetLimits::kMaxDataRows + 1) {
        __builtin_trap();
    }
    try {
        if (ExcelIO::readNumberedXLSX(bytes) != fromFile) {
            __builtin_trap();
        }
    } catch (const ExcelIOError&) {
        __builtin_trap();
    }
    return 0;
}
