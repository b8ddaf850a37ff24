/*
 * Reads the input through one buffer, a window that starts at bufferStart_ in the device, holds
 * length_ bytes and is read up to index_. Bytes are consumed through next(), which also feeds the
 * capture, while peek() steps over white space without capturing it. skipValue() drives both with
 * a stack of awaited closers instead of recursion, and readString() leaves the decoding of one
 * captured value to QJsonDocument.
 */
#include "backup/BackupJsonScanner.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr qsizetype kScanBuffer = 256 * 1024;

bool isJsonSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Numbers and the literals true, false and null; QJsonDocument checks their
// exact form when the value is read.
bool isBareWordByte(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
           c == '-' || c == '.';
}

} // namespace

BackupJsonScanner::BackupJsonScanner(QIODevice& input)
    : input_(input)
    , buffer_(kScanBuffer, Qt::Uninitialized)
{
    bufferStart_ = input_.pos();
}

void BackupJsonScanner::seek(qint64 offset)
{
    // The end of the buffer counts as inside: the device already stands there, so the next fill()
    // goes on from that offset.
    if (offset >= bufferStart_ && offset <= bufferStart_ + length_) {
        index_ = offset - bufferStart_;
        return;
    }
    if (!input_.seek(offset)) {
        throw Malformed{};
    }
    bufferStart_ = offset;
    index_ = 0;
    length_ = 0;
}

bool BackupJsonScanner::fill()
{
    // Called with the buffer used up, so moving the window on by length_ leaves position()
    // unchanged, also at the end of the input.
    bufferStart_ += length_;
    index_ = 0;
    length_ = 0;
    const qint64 read = input_.read(buffer_.data(), buffer_.size());
    if (read < 0) {
        throw Malformed{};
    }
    length_ = read;
    return read > 0;
}

int BackupJsonScanner::next()
{
    if (index_ == length_ && !fill()) {
        return -1;
    }
    const char c = buffer_[index_++];
    if (capture_) {
        // The size includes what the caller put in the array beforehand, and the check comes
        // before the append, so the array never grows past cap_.
        if (capture_->size() >= cap_) {
            throw TooLarge{};
        }
        capture_->append(c);
    }
    return static_cast<unsigned char>(c);
}

int BackupJsonScanner::peek()
{
    for (;;) {
        if (index_ == length_ && !fill()) {
            return -1;
        }
        const int c = static_cast<unsigned char>(buffer_[index_]);
        if (!isJsonSpace(c)) {
            return c;
        }
        ++index_;
    }
}

int BackupJsonScanner::nextAfterSpace()
{
    peek();
    return next();
}

void BackupJsonScanner::expect(char c)
{
    if (nextAfterSpace() != static_cast<unsigned char>(c)) {
        throw Malformed{};
    }
}

bool BackupJsonScanner::take(char c)
{
    if (peek() != static_cast<unsigned char>(c)) {
        return false;
    }
    next();
    return true;
}

void BackupJsonScanner::skipStringBody()
{
    for (;;) {
        const int c = next();
        if (c < 0x20) { // the end, or a control character JSON does not allow unescaped
            throw Malformed{};
        }
        if (c == '"') {
            return;
        }
        // The byte after a backslash is taken unseen, so an escaped quote does not end the string.
        if (c == '\\' && next() < 0) {
            throw Malformed{};
        }
    }
}

void BackupJsonScanner::skipBareWord()
{
    // Stops in front of the first foreign byte, leaving a comma or closer for the caller.
    while (index_ < length_ || fill()) {
        if (!isBareWordByte(static_cast<unsigned char>(buffer_[index_]))) {
            return;
        }
        next();
    }
}

// A value as a small machine: after an opening bracket comes a value (or a
// key in an object); after a value a comma or the innermost closer.
void BackupJsonScanner::skipValue(QByteArray* capture, qint64 cap)
{
    peek();
    // Clears the capture on a throw too; otherwise later reads would append to an array that may
    // be gone.
    struct CaptureScope {
        BackupJsonScanner& scanner;
        ~CaptureScope() { scanner.capture_ = nullptr; }
    } scope{*this};
    capture_ = capture;
    cap_ = cap;
    closers_.clear();
    enum class Expect { value, key, separator } expected = Expect::value;
    for (;;) {
        if (expected == Expect::separator) {
            if (closers_.empty()) {
                break;
            }
            const int c = nextAfterSpace();
            if (c == ',') {
                // A comma demands another key or value, so {"a":1,} and [1,] are both malformed.
                expected = closers_.back() == '}' ? Expect::key : Expect::value;
            } else if (c == static_cast<unsigned char>(closers_.back())) {
                closers_.pop_back();
            } else {
                throw Malformed{};
            }
            continue;
        }
        const int c = nextAfterSpace();
        if (expected == Expect::key) {
            if (c != '"') {
                throw Malformed{};
            }
            skipStringBody();
            expect(':');
            expected = Expect::value;
            continue;
        }
        expected = Expect::separator;
        if (c == '{' || c == '[') {
            // 64 open brackets are accepted; a 65th inside them throws, even for an empty pair.
            if (static_cast<int>(closers_.size()) >= kMaxDepth) {
                throw Malformed{};
            }
            const char closer = c == '{' ? '}' : ']';
            // An empty object or array ends here and never reaches the stack. For {"a":[1]} the
            // stack grows to } and ], then ] and } pop it empty and the loop ends.
            if (take(closer)) {
                continue;
            }
            closers_.push_back(closer);
            expected = c == '{' ? Expect::key : Expect::value;
        } else if (c == '"') {
            skipStringBody();
        } else if (c >= 0 && isBareWordByte(c)) {
            skipBareWord();
        } else {
            throw Malformed{};
        }
    }
}

QString BackupJsonScanner::readString(qint64 cap)
{
    if (peek() != '"') {
        throw Malformed{};
    }
    // The array brackets make a lone string a full document for the parser. The opening one counts
    // towards the cap, hence cap + 1; the quotes and escapes count as well, so a cap of 10 admits
    // 8 plain ASCII characters.
    QByteArray raw("[");
    skipValue(&raw, cap + 1);
    raw.append(']');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(raw, &error);
    if (error.error != QJsonParseError::NoError) {
        throw Malformed{};
    }
    return document.array().first().toString();
}
