/*
 * Turns the two ways of holding an archive into one bounded read: a borrowed view when the bytes
 * are in memory, a fresh buffer filled by read() otherwise.
 */
#include "spreadsheet/ZipSource.h"

#include <algorithm>

QByteArray ZipSource::bytes(qint64 offset, qint64 length) {
    // An offset past the end makes the length negative, so the check below rejects it too.
    length = std::min(length, size() - offset);
    if (offset < 0 || length <= 0) {
        return {};
    }
    if (const char* all = data()) {
        // The result borrows the archive's memory and must not outlive it.
        return QByteArray::fromRawData(all + offset, static_cast<qsizetype>(length));
    }
    QByteArray out(static_cast<qsizetype>(length), Qt::Uninitialized);
    return read(offset, out.data(), length) ? out : QByteArray();
}
