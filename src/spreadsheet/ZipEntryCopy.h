#pragma once

class QIODevice;
class ZipSource;
struct ZipEntryInfo;

// Streams one stored or deflated entry of an archive into a device, a piece
// at a time, never holding the entry whole. Returns false when the entry is
// damaged (another method, data beyond the archive, more or fewer bytes than
// declared, a wrong CRC, a declared size above ZipReader::kMaxEntrySize) or the
// device refuses a write; what was written by then is the caller's to drop.
namespace ZipEntryCopy {

bool copy(ZipSource& archive, const ZipEntryInfo& entry, QIODevice& out);
// Whether copy() can read the entry at all: stored or deflated, and not
// locked with a password. What else tools write (7-Zip's BZip2, LZMA or
// Deflate64, an encrypted entry) is no damage, and deserves its own words.
bool decodable(const ZipEntryInfo& entry);

} // namespace ZipEntryCopy
