/*
 * Copies a range out of the archive's bytes after one bounds check; a refused range leaves the
 * output untouched.
 */
#include "spreadsheet/ZipMemorySource.h"

#include <cstring>

bool ZipMemorySource::read(qint64 offset, char* out, qint64 length) {
    if (offset < 0 || length < 0 || offset + length > archive_.size()) {
        return false;
    }
    std::memcpy(out, archive_.constData() + offset, static_cast<std::size_t>(length));
    return true;
}
