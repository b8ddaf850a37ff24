#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Replaces the data of streams in a PDF as Qt writes it (a classic
// cross-reference table, each stream's /Length given directly), moving the
// offsets of everything after them.
namespace PdfStreamReplacement {

struct Stream {
    qsizetype lengthBegin = 0; // the digits of /Length
    qsizetype lengthEnd = 0;
    qsizetype dataBegin = 0;
    qsizetype dataEnd = 0;
};

struct Replacement {
    Stream stream;
    QByteArray data;
};

// The stream whose data holds position `inside`; nothing when the bytes around
// it are not laid out as expected.
std::optional<Stream> around(const QByteArray& pdf, qsizetype inside);

// The document with each stream's data replaced and every offset moved;
// nothing when its cross-reference table cannot be read.
std::optional<QByteArray> replaced(const QByteArray& pdf, QList<Replacement> replacements);

} // namespace PdfStreamReplacement
