#include "spreadsheet/ZipEntryInput.h"

#include "spreadsheet/CRC32.h"
#include "spreadsheet/ExcelIOError.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

[[noreturn]] void damaged() {
    throw ExcelIOError(ExcelIOError::Case::unzipFailed);
}

// Where the last complete character before `end` ends: a sequence whose lead
// byte lies in the last three bytes but whose continuation bytes have not
// been produced yet is left for the next step.
const char* completeUpTo(const char* from, const char* end) {
    for (qsizetype back = 1; back <= 3 && end - back >= from; ++back) {
        const auto byte = static_cast<unsigned char>(end[-back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? end - back : end;
    }
    return end;
}

} // namespace

#ifdef KIVORA_TINY_STREAM_STEPS
const std::int64_t ZipEntryInput::kStep = 7;
#else
const std::int64_t ZipEntryInput::kStep = 64 * 1024;
#endif

ZipEntryInput::ZipEntryInput(QByteArrayView data, std::uint16_t method, std::uint32_t uncompressedSize,
                             std::optional<std::uint32_t> crc)
    : data_(data)
    , method_(method)
    , declaredSize_(uncompressedSize)
    , crc_(crc) {
    if (method == kStored) {
        if (data.size() != qsizetype(uncompressedSize)) {
            damaged();
        }
        windowEnd_ = rawEnd_ = data.data();
        return;
    }
    if (method != kDeflated) {
        damaged();
    }
    stream_ = std::make_unique<z_stream_s>();
    if (inflateInit2(stream_.get(), -MAX_WBITS) != Z_OK) {
        stream_.reset();
        damaged();
    }
    stream_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream_->avail_in = static_cast<uInt>(data.size());
    capacity_ = 2 * kStep;
    buffer_ = std::make_unique<char[]>(static_cast<std::size_t>(capacity_));
    windowEnd_ = rawEnd_ = buffer_.get();
}

ZipEntryInput::ZipEntryInput(ZipEntryInput&& other) noexcept = default;

ZipEntryInput::~ZipEntryInput() {
    if (stream_) {
        inflateEnd(stream_.get());
    }
}

ZipEntryInput ZipEntryInput::plain(QByteArrayView xml) {
    return ZipEntryInput(xml, kStored, static_cast<std::uint32_t>(xml.size()), std::nullopt);
}

bool ZipEntryInput::refill(const char* keepFrom, const char*& begin, const char*& end) {
    const char* kept = keepFrom ? keepFrom : windowEnd_;
    while (!atEnd_) {
        if (stream_) {
            // The kept bytes and the unchecked tail move to the front; the
            // buffer doubles only when they fill half of it.
            const qsizetype keep = rawEnd_ - kept;
            if (keep + kStep > capacity_) {
                capacity_ = std::max(2 * capacity_, keep + kStep);
                auto grown = std::make_unique<char[]>(static_cast<std::size_t>(capacity_));
                std::memcpy(grown.get(), kept, static_cast<std::size_t>(keep));
                buffer_ = std::move(grown);
            } else if (kept != buffer_.get()) {
                std::memmove(buffer_.get(), kept, static_cast<std::size_t>(keep));
            }
            windowEnd_ = buffer_.get() + (windowEnd_ - kept);
            rawEnd_ = buffer_.get() + keep;
            kept = buffer_.get();
        }
        const qsizetype count = produce(const_cast<char*>(rawEnd_), kStep);
        checkProduced(rawEnd_, count);
        rawEnd_ += count;
        const char* checked = validUpTo(windowEnd_, rawEnd_, atEnd_);
        if (checked != windowEnd_) {
            windowEnd_ = checked;
            begin = kept;
            end = windowEnd_;
            return true;
        }
    }
    return false;
}

void ZipEntryInput::finish() {
    while (!atEnd_) {
        if (stream_) {
            const qsizetype tail = rawEnd_ - windowEnd_;
            std::memmove(buffer_.get(), windowEnd_, static_cast<std::size_t>(tail));
            windowEnd_ = buffer_.get();
            rawEnd_ = buffer_.get() + tail;
        }
        const qsizetype count = produce(const_cast<char*>(rawEnd_), std::max<qint64>(kStep, 64 * 1024));
        checkProduced(rawEnd_, count);
        rawEnd_ += count;
        windowEnd_ = validUpTo(windowEnd_, rawEnd_, atEnd_);
    }
}

// Stored data is handed out where it lies; DEFLATE data is inflated into
// `out`, which has room for `step` bytes.
qsizetype ZipEntryInput::produce(char* out, qsizetype step) {
    if (!stream_) {
        const qsizetype count = std::min<qint64>(step, data_.size() - consumed_);
        consumed_ += count;
        atEnd_ = consumed_ == data_.size();
        return count;
    }
    stream_->next_out = reinterpret_cast<Bytef*>(out);
    stream_->avail_out = static_cast<uInt>(step);
    const int status = inflate(stream_.get(), Z_NO_FLUSH);
    const qsizetype count = step - stream_->avail_out;
    if (status == Z_STREAM_END) {
        atEnd_ = true;
    } else if (status != Z_OK || (count == 0 && stream_->avail_in == 0)) {
        damaged();
    }
    return count;
}

void ZipEntryInput::checkProduced(const char* from, qsizetype count) {
    produced_ += count;
    if (produced_ > qint64(declaredSize_)) {
        damaged();
    }
    runningCrc_ = CRC32::extend(runningCrc_, QByteArrayView(from, count));
    if (atEnd_) {
        checkWhole();
    }
}

void ZipEntryInput::checkWhole() {
    if (produced_ != qint64(declaredSize_) || (crc_ && runningCrc_ != *crc_)) {
        damaged();
    }
}

const char* ZipEntryInput::validUpTo(const char* from, const char* rawEnd, bool atEnd) {
    const char* cut = atEnd ? rawEnd : completeUpTo(from, rawEnd);
    if (!QByteArrayView(from, cut).isValidUtf8()) {
        damaged();
    }
    return cut;
}
