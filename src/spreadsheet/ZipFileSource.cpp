/*
 * Reads exact ranges of an open file, judged against the size taken at construction. A range
 * outside that size returns false, while an error of the device throws.
 */
#include "spreadsheet/ZipFileSource.h"

#include "platform/KivoraError.h"

ZipFileSource::ZipFileSource(QFile& file)
    : file_(file)
    , size_(file.size()) {}

bool ZipFileSource::read(qint64 offset, char* out, qint64 length) {
    if (offset < 0 || length < 0 || offset + length > size_) {
        return false;
    }
    if (!file_.seek(offset)) {
        throw KivoraError(file_.errorString());
    }
    qint64 done = 0;
    while (done < length) {
        // One read may deliver fewer bytes than asked, so the loop continues behind what has
        // arrived.
        const qint64 count = file_.read(out + done, length - done);
        if (count < 0) {
            throw KivoraError(file_.errorString());
        }
        if (count == 0) {
            return false; // the file became shorter while it was read
        }
        done += count;
    }
    return true;
}
