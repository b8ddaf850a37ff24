#include "spreadsheet/CRC32.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipWriter.h"

#include <cstddef>
#include <cstdint>
#include <variant>
#include <zlib.h>

namespace {

const char* const kPaths[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                              "xl/_rels/workbook.xml.rels", "xl/styles.xml"};

// The rows, or the case of the error the reader refused the workbook with.
using Outcome = std::variant<SheetRows, ExcelIOError::Case>;

Outcome read(const QByteArray& workbook) {
    try {
        SheetRows rows = ExcelIO::readXLSX(workbook);
        if (rows.isEmpty()) {
            __builtin_trap();
        }
        return rows;
    } catch (const ExcelIOError& error) {
        return error.errorCase();
    }
}

// One small compressor for every run: a full-sized one would cost more than
// the reading it feeds.
QByteArray rawDeflate(const QByteArray& data) {
    static z_stream stream{};
    static const bool ready = deflateInit2(&stream, 1, Z_DEFLATED, -9, 1, Z_DEFAULT_STRATEGY) == Z_OK;
    if (!ready || deflateReset(&stream) != Z_OK) {
        __builtin_trap();
    }
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) {
        __builtin_trap();
    }
    out.truncate(static_cast<qsizetype>(stream.total_out));
    return out;
}

// The same parts in an archive of DEFLATE entries, as other programs write
// workbooks.
QByteArray deflatedWorkbook(const QList<QByteArray>& parts) {
    using namespace ZipBytes;
    QByteArray local;
    QByteArray central;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray name = kPaths[i];
        const QByteArray packed = rawDeflate(parts[i]);
        auto fields = [&](QByteArray& out) {
            append16(out, 0);
            append16(out, 8);
            append32(out, 0);
            append32(out, CRC32::hash(parts[i]));
            append32(out, static_cast<std::uint32_t>(packed.size()));
            append32(out, static_cast<std::uint32_t>(parts[i].size()));
            append16(out, static_cast<std::uint16_t>(name.size()));
            append16(out, 0);
        };
        append32(central, kCentralSignature);
        append16(central, 20);
        append16(central, 20);
        fields(central);
        append32(central, 0);
        append32(central, 0);
        append32(central, static_cast<std::uint32_t>(local.size()));
        central += name;
        append32(local, kLocalSignature);
        append16(local, 20);
        fields(local);
        local += name;
        local += packed;
    }
    QByteArray out = local + central;
    append32(out, kEndSignature);
    append32(out, 0);
    append16(out, static_cast<std::uint16_t>(parts.size()));
    append16(out, static_cast<std::uint16_t>(parts.size()));
    append32(out, static_cast<std::uint32_t>(central.size()));
    append32(out, static_cast<std::uint32_t>(local.size()));
    append16(out, 0);
    return out;
}

} // namespace

// Input starting with "PK" is read as a workbook as it stands. Anything else is
// split at \x01 into the worksheet, the shared strings, the workbook, its
// relationships and the styles, so the XML readers get the mutations rather
// than the zip layer; those parts are packed stored and compressed, which
// hand the reader its windows of bytes differently but must read alike.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (input.startsWith("PK")) {
        read(input);
        return 0;
    }
    QList<QByteArray> parts = input.split('\x01');
    parts = parts.mid(0, std::size(kPaths));
    ZipWriter zip;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        zip.add(QString::fromLatin1(kPaths[i]), parts[i]);
    }
    if (read(zip.finalize()) != read(deflatedWorkbook(parts))) {
        __builtin_trap();
    }
    return 0;
}
