#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipWriter.h"

#include <cstddef>
#include <cstdint>

// Input starting with "PK" is read as a workbook as it stands. Anything else is
// split at \x01 into the worksheet, the shared strings, the workbook and its
// relationships, packed into a workbook, so the XML readers get the mutations
// rather than the zip layer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray workbook = input;
    if (!input.startsWith("PK")) {
        static const char* const paths[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                            "xl/workbook.xml", "xl/_rels/workbook.xml.rels"};
        const QList<QByteArray> parts = input.split('\x01');
        ZipWriter zip;
        for (qsizetype i = 0; i < parts.size() && i < 4; ++i) {
            zip.add(QString::fromLatin1(paths[i]), parts[i]);
        }
        workbook = zip.finalize();
    }
    try {
        const SheetRows rows = ExcelIO::readXLSX(workbook);
        if (rows.isEmpty()) {
            __builtin_trap();
        }
    } catch (const ExcelIOError&) {
    }
    return 0;
}
