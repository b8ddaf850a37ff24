#include "spreadsheet/ZipEntryHeader.h"

#include "spreadsheet/ZipBytes.h"

using namespace ZipBytes;

namespace {

// Upper byte 3: made on Unix, so readers take the attributes as a file mode.
constexpr std::uint16_t kVersionMadeByUnix = (3 << 8) | kVersion;
constexpr std::uint32_t kRegularFileMode = 0100644;

// The fields a local header and a central record share, from the flags to the
// extra field's length.
void appendSharedEntryFields(QByteArray& out, const ZipEntryHeader& entry)
{
    append16(out, kUtf8NameFlag);
    append16(out, kStored);
    append16(out, entry.modified.time);
    append16(out, entry.modified.date);
    append32(out, entry.crc);
    append32(out, entry.size);
    append32(out, entry.size);
    append16(out, static_cast<std::uint16_t>(entry.name.size()));
    append16(out, 0); // extra field
}

} // namespace

QByteArray ZipEntryHeader::localHeader() const
{
    QByteArray out;
    out.reserve(localLength + name.size());
    append32(out, kLocalSignature);
    append16(out, kVersion);
    appendSharedEntryFields(out, *this);
    out.append(name);
    return out;
}

void ZipEntryHeader::appendCentralRecord(QByteArray& out, std::uint32_t localOffset) const
{
    append32(out, kCentralSignature);
    append16(out, kVersionMadeByUnix);
    append16(out, kVersion);
    appendSharedEntryFields(out, *this);
    append16(out, 0); // comment
    append16(out, 0); // disk number start
    append16(out, 0); // internal attributes
    append32(out, kRegularFileMode << 16);
    append32(out, localOffset);
    out.append(name);
}
