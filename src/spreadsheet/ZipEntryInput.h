#pragma once

#include "spreadsheet/XmlInput.h"

#include <QByteArrayView>
#include <cstdint>
#include <memory>
#include <optional>

class ZipSource;
struct ZipEntryInfo;
struct z_stream_s;

// One zip entry's contents, inflated a window at a time while they are read,
// so a part is never held whole. Checks as it goes that the contents are UTF-8,
// never outgrow the declared size, and at their end that they have exactly
// that size and the declared CRC; throws ExcelIOError::unzipFailed otherwise.
class ZipEntryInput final : public XmlInput {
public:
    // A stored (method 0) or DEFLATE (method 8) entry of the archive, which
    // must outlive the input.
    ZipEntryInput(ZipSource& archive, const ZipEntryInfo& entry);
    ~ZipEntryInput() override;
    ZipEntryInput(ZipEntryInput&&) noexcept;
    ZipEntryInput& operator=(ZipEntryInput&&) = delete;

    // XML text held in memory, checked for UTF-8 only.
    static ZipEntryInput plain(QByteArrayView xml);

    bool refill(const char* keepFrom, const char*& begin, const char*& end) override;
    void finish() override;

    // Bytes made available in each step; small in fuzzing builds, so windows
    // end inside every kind of token.
    static const std::int64_t kStep;

private:
    ZipEntryInput(QByteArrayView xml);
    void makeRoom(const char*& kept);
    void endWindow();
    void restoreTail();
    qsizetype produce(char* out, qsizetype room);
    qsizetype inflateInto(char* out, qsizetype room);
    void checkProduced(const char* from, qsizetype count);
    char* validUpTo(char* from, char* rawEnd, bool atEnd);

    ZipSource* archive_ = nullptr;
    QByteArrayView memory_; // the entry's data, when it is in memory
    bool inMemory_ = false;
    qint64 dataOffset_ = 0;
    qint64 dataSize_ = 0;
    bool deflated_ = false;
    std::uint32_t declaredSize_ = 0;
    std::optional<std::uint32_t> crc_;
    qint64 consumed_ = 0; // of the entry's data
    qint64 produced_ = 0;
    std::uint32_t runningCrc_ = 0;
    bool atEnd_ = false;

    std::unique_ptr<z_stream_s> stream_;
    std::unique_ptr<char[]> input_;  // compressed bytes read from a file
    std::unique_ptr<char[]> buffer_; // capacity_ bytes and room for the NUL
    qsizetype capacity_ = 0;
    char* windowEnd_ = nullptr; // checked bytes handed out end here...
    char* rawEnd_ = nullptr;    // ...and the bytes produced here
    char tail_[4] = {};         // the unchecked bytes the NUL covers
    qsizetype tailLength_ = 0;
};
