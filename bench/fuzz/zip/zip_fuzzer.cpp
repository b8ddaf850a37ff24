/*
 * Extracts arbitrary bytes as a zip archive and traps if an entry comes out larger than the
 * reader's own limit. An ExcelIOError counts as a normal refusal, while an exception of another
 * type escapes.
 */
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray archive(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const ZipReader::Entries entries = ZipReader::extract(archive);
        for (const QByteArray& contents : entries) {
            if (contents.size() > ZipReader::kMaxEntrySize) {
                __builtin_trap();
            }
        }
    } catch (const ExcelIOError&) {
    }
    return 0;
}
