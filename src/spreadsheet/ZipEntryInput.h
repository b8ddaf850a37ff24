#pragma once

#include "spreadsheet/XmlInput.h"

#include <QByteArrayView>
#include <cstdint>
#include <memory>
#include <optional>

struct z_stream_s;

// One zip entry's contents, inflated a window at a time while they are read,
// so a part is never held whole. Checks as it goes that the contents are UTF-8,
// never outgrow the declared size, and at their end that they have exactly
// that size and the declared CRC; throws ExcelIOError::unzipFailed otherwise.
class ZipEntryInput final : public XmlInput {
public:
    // Stored (method 0) or DEFLATE (method 8) data; no CRC for XML that comes
    // from memory rather than an archive.
    ZipEntryInput(QByteArrayView data, std::uint16_t method, std::uint32_t uncompressedSize,
                  std::optional<std::uint32_t> crc);
    ~ZipEntryInput() override;

    // XML text as it stands, checked for UTF-8 only.
    static ZipEntryInput plain(QByteArrayView xml);

    ZipEntryInput(ZipEntryInput&&) noexcept;
    ZipEntryInput& operator=(ZipEntryInput&&) = delete;

    bool refill(const char* keepFrom, const char*& begin, const char*& end) override;
    void finish() override;

    // Bytes made available in each step; small in fuzzing builds, so windows
    // end inside every kind of token.
    static const std::int64_t kStep;

private:
    qsizetype produce(char* out, qsizetype capacity);
    void checkProduced(const char* from, qsizetype count);
    const char* validUpTo(const char* begin, const char* end, bool atEnd);
    void checkWhole();

    QByteArrayView data_;
    std::uint16_t method_;
    std::uint32_t declaredSize_;
    std::optional<std::uint32_t> crc_;
    qint64 consumed_ = 0; // of data_
    qint64 produced_ = 0;
    std::uint32_t runningCrc_ = 0;
    bool atEnd_ = false;

    std::unique_ptr<z_stream_s> stream_;
    std::unique_ptr<char[]> buffer_;
    qsizetype capacity_ = 0;
    const char* windowEnd_ = nullptr; // checked bytes handed out end here...
    const char* rawEnd_ = nullptr;    // ...and the bytes produced here
};
