/*
 * Feeds an XML reader the contents of an entry, or plain text, through one sliding buffer. Each
 * step moves the bytes still needed to the front, produces more behind them, counts and hashes
 * those, and then hands out only whole UTF-8 characters, ended by a NUL. From the buffer's start
 * lie the kept bytes, the checked bytes up to windowEnd_ and the unchecked ones up to rawEnd_. The
 * NUL overwrites an unchecked byte, so restoreTail has to run before the buffer is used again.
 */
#include "spreadsheet/ZipEntryInput.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ExcelIOError.h"
#include "spreadsheet/ZipBytes.h"
#include "spreadsheet/ZipEntryInfo.h"
#include "spreadsheet/ZipSource.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <zlib.h>

namespace {

using ZipBytes::kDeflated;
using ZipBytes::kStored;
constexpr qsizetype kInputChunk = 64 * 1024;

[[noreturn]] void damaged() {
    throw ExcelIOError(ExcelIOError::Case::unzipFailed);
}

// Where the last complete character before `end` ends: a sequence whose lead
// byte lies in the last three bytes but whose continuation bytes have not
// been produced yet is left for the next step.
char* completeUpTo(char* from, char* end) {
    // If the bytes end in E4 B8, B8 is a continuation and E4 at back = 2 announces three bytes, so
    // the cut falls before E4. Once the third byte is there, back reaches 3 and nothing is held
    // back.
    for (qsizetype back = 1; back <= 3 && end - back >= from; ++back) {
        const auto byte = static_cast<unsigned char>(end[-back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? end - back : end;
    }
    // Three continuation bytes in a row either complete a four-byte character or are malformed,
    // and the UTF-8 check that follows decides which.
    return end;
}

} // namespace

#ifdef KIVORA_TINY_STREAM_STEPS
const std::int64_t ZipEntryInput::kStep = 7;
#else
const std::int64_t ZipEntryInput::kStep = 64 * 1024;
#endif

// crc_ stays empty here, which makes checkProduced skip the CRC comparison.
ZipEntryInput::ZipEntryInput(QByteArrayView xml)
    : memory_(xml)
    , inMemory_(true)
    , dataSize_(xml.size())
    , declaredSize_(static_cast<std::uint32_t>(xml.size())) {
    capacity_ = 2 * kStep;
    buffer_ = std::make_unique<char[]>(static_cast<std::size_t>(capacity_ + 1));
    windowEnd_ = rawEnd_ = buffer_.get();
}

ZipEntryInput::ZipEntryInput(ZipSource& archive, const ZipEntryInfo& entry)
    : archive_(&archive)
    , dataOffset_(entry.dataOffset)
    , dataSize_(entry.compressedSize)
    , deflated_(entry.method == kDeflated)
    , declaredSize_(entry.uncompressedSize)
    , crc_(entry.crc) {
    // A source that offers its bytes directly is read in place. Otherwise the data comes through
    // archive_->read, and deflated data needs input_ as a staging buffer.
    if (archive.data()) {
        memory_ = QByteArrayView(archive.data() + entry.dataOffset, entry.compressedSize);
        inMemory_ = true;
    }
    // These refusals come before zlib is set up, because inflateEnd stands in the destructor,
    // which does not run when a constructor throws.
    if (entry.method != kStored && entry.method != kDeflated) {
        damaged();
    }
    if (!deflated_ && entry.compressedSize != entry.uncompressedSize) {
        damaged();
    }
    if (deflated_) {
        stream_ = std::make_unique<z_stream_s>();
        if (inflateInit2(stream_.get(), -MAX_WBITS) != Z_OK) {
            stream_.reset();
            damaged();
        }
        if (!inMemory_) {
            input_ = std::make_unique<char[]>(kInputChunk);
        }
    }
    capacity_ = 2 * kStep;
    buffer_ = std::make_unique<char[]>(static_cast<std::size_t>(capacity_ + 1));
    windowEnd_ = rawEnd_ = buffer_.get();
}

// The member-wise move works because the buffer and the zlib stream live on the heap: windowEnd_
// and rawEnd_ still point into the same buffer, and zlib's link back to its stream stays valid.
// The source is left with a null stream_, so its destructor skips inflateEnd.
ZipEntryInput::ZipEntryInput(ZipEntryInput&& other) noexcept = default;

ZipEntryInput::~ZipEntryInput() {
    if (stream_) {
        inflateEnd(stream_.get());
    }
}

ZipEntryInput ZipEntryInput::plain(QByteArrayView xml) {
    return ZipEntryInput(xml);
}

// Bytes from keepFrom on survive the call but may move, so the caller must continue from the
// returned begin and drop older pointers. A null keepFrom keeps only the unchecked tail.
bool ZipEntryInput::refill(const char* keepFrom, const char*& begin, const char*& end) {
    restoreTail();
    const char* kept = keepFrom ? keepFrom : windowEnd_;
    // One step may yield nothing new to hand out, such as only the first byte of a longer
    // character, so the loop goes on until the window grows or the contents end.
    while (!atEnd_) {
        makeRoom(kept);
        const qsizetype count = produce(rawEnd_, kStep);
        checkProduced(rawEnd_, count);
        rawEnd_ += count;
        char* checked = validUpTo(windowEnd_, rawEnd_, atEnd_);
        if (checked != windowEnd_) {
            windowEnd_ = checked;
            begin = kept;
            end = windowEnd_;
            endWindow();
            return true;
        }
    }
    endWindow();
    return false;
}

// Reads the rest without handing it out, so the size, CRC and UTF-8 checks cover the whole entry
// even when the reader stopped early. Only the unchecked tail is kept between steps, so the buffer
// need not grow.
void ZipEntryInput::finish() {
    restoreTail();
    while (!atEnd_) {
        const char* kept = windowEnd_;
        makeRoom(kept);
        const qsizetype count = produce(rawEnd_, kStep);
        checkProduced(rawEnd_, count);
        rawEnd_ += count;
        windowEnd_ = validUpTo(windowEnd_, rawEnd_, atEnd_);
    }
}

// The NUL after the window covers the first unchecked byte, which is kept
// aside until the window moves on.
void ZipEntryInput::endWindow() {
    // completeUpTo holds back at most three bytes, so the tail fits tail_. With no tail the NUL
    // goes to rawEnd_, for which the buffer has one byte beyond capacity_.
    tailLength_ = rawEnd_ - windowEnd_;
    std::memcpy(tail_, windowEnd_, static_cast<std::size_t>(tailLength_));
    *windowEnd_ = '\0';
}

void ZipEntryInput::restoreTail() {
    std::memcpy(windowEnd_, tail_, static_cast<std::size_t>(tailLength_));
    tailLength_ = 0;
}

// Moves the kept bytes and the unchecked tail to the front of the buffer,
// which doubles only when they fill half of it.
void ZipEntryInput::makeRoom(const char*& kept) {
    const qsizetype keep = rawEnd_ - kept;
    const qsizetype checked = windowEnd_ - kept;
    // With steps of 65,536 and a capacity of 131,072, keeping 70,000 bytes would need 135,536, so
    // the capacity becomes 262,144.
    if (keep + kStep > capacity_) {
        capacity_ = std::max(2 * capacity_, keep + kStep);
        auto grown = std::make_unique<char[]>(static_cast<std::size_t>(capacity_ + 1));
        // Copied before buffer_ is replaced, since kept still points into the old allocation.
        std::memcpy(grown.get(), kept, static_cast<std::size_t>(keep));
        buffer_ = std::move(grown);
    } else if (kept != buffer_.get()) {
        // memmove, because the old and new places of the kept bytes can overlap.
        std::memmove(buffer_.get(), kept, static_cast<std::size_t>(keep));
    }
    windowEnd_ = buffer_.get() + checked;
    rawEnd_ = buffer_.get() + keep;
    kept = buffer_.get();
}

// Up to `room` more bytes of the contents at `out`.
qsizetype ZipEntryInput::produce(char* out, qsizetype room) {
    if (deflated_) {
        return inflateInto(out, room);
    }
    const qsizetype count = std::min<qint64>(room, dataSize_ - consumed_);
    if (inMemory_) {
        std::memcpy(out, memory_.data() + consumed_, static_cast<std::size_t>(count));
    } else if (!archive_->read(dataOffset_ + consumed_, out, count)) {
        damaged();
    }
    consumed_ += count;
    // An empty entry reaches its end here in the first step, with a count of 0.
    atEnd_ = consumed_ == dataSize_;
    return count;
}

qsizetype ZipEntryInput::inflateInto(char* out, qsizetype room) {
    // New input is supplied only when zlib has used up the last, since it keeps a pointer into
    // those bytes. consumed_ counts what was handed to zlib, not what it has decoded.
    if (stream_->avail_in == 0 && consumed_ < dataSize_) {
        const char* next = input_.get();
        qint64 count = std::min<qint64>(dataSize_ - consumed_, std::numeric_limits<uInt>::max());
        if (inMemory_) {
            next = memory_.data() + consumed_;
        } else {
            count = std::min<qint64>(count, kInputChunk);
            if (!archive_->read(dataOffset_ + consumed_, input_.get(), count)) {
                damaged();
            }
        }
        stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
        stream_->avail_in = static_cast<uInt>(count);
        consumed_ += count;
    }
    stream_->next_out = reinterpret_cast<Bytef*>(out);
    stream_->avail_out = static_cast<uInt>(room);
    const int status = inflate(stream_.get(), Z_NO_FLUSH);
    const qsizetype count = room - stream_->avail_out;
    // The stream's own end marker ends the contents. A step that yields nothing after all input
    // was handed over means the data stopped before that marker.
    if (status == Z_STREAM_END) {
        atEnd_ = true;
    } else if (status != Z_OK || (count == 0 && stream_->avail_in == 0 && consumed_ == dataSize_)) {
        damaged();
    }
    return count;
}

void ZipEntryInput::checkProduced(const char* from, qsizetype count) {
    produced_ += count;
    // Tested at each step, so a stream that outgrows its declared size is stopped within one step
    // of passing it.
    if (produced_ > qint64(declaredSize_)) {
        damaged();
    }
    runningCrc_ = CRC32::extend(runningCrc_, QByteArrayView(from, count));
    if (atEnd_ && (produced_ != qint64(declaredSize_) || (crc_ && runningCrc_ != *crc_))) {
        damaged();
    }
}

char* ZipEntryInput::validUpTo(char* from, char* rawEnd, bool atEnd) {
    // At the end nothing is held back, so a character cut off by the end of the contents fails the
    // check.
    char* cut = atEnd ? rawEnd : completeUpTo(from, rawEnd);
    if (!QByteArrayView(from, cut).isValidUtf8()) {
        damaged();
    }
    return cut;
}
