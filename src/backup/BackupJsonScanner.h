#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

// Walks JSON text held in a file a buffer at a time, without building it:
// it follows the structure (objects, arrays, keys) and hands over single
// values as their bytes, so a document far larger than the memory can be
// indexed and then read one piece at a time.
class BackupJsonScanner {
public:
    // Text that is not JSON, or that nests deeper than kMaxDepth.
    struct Malformed {};
    // A captured value longer than its cap.
    struct TooLarge {};

    static constexpr int kMaxDepth = 64;

    explicit BackupJsonScanner(QIODevice& input);

    // The offset of the next byte to read.
    qint64 position() const { return bufferStart_ + index_; }
    void seek(qint64 offset);
    // The next byte after white space, not consumed; -1 at the end.
    int peek();
    // Consumes `c` after white space, or throws Malformed.
    void expect(char c);
    // Consumes `c` after white space when it comes next.
    bool take(char c);
    // Skips one whole value. With `capture`, appends its bytes there, throwing
    // TooLarge past `cap` bytes.
    void skipValue(QByteArray* capture = nullptr, qint64 cap = 0);
    // The next value, which must be a string: its text.
    QString readString(qint64 cap);

private:
    int next();
    bool fill();
    int nextAfterSpace();
    void skipStringBody();
    void skipBareWord();

    QIODevice& input_;
    QByteArray buffer_;
    qint64 bufferStart_ = 0;
    qsizetype index_ = 0;
    qsizetype length_ = 0;
    QByteArray* capture_ = nullptr;
    qint64 cap_ = 0;
    std::vector<char> closers_;
};
