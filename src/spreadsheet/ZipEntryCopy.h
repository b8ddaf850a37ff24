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

} // namespace ZipEntryCopy
