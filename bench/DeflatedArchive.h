#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <utility>

// Workbook archives with a DEFLATE-compressed worksheet, as other programs
// write them, and zlib's own inflation as the measure of a reader's speed.
namespace DeflatedArchive {

// An archive whose only part, "xl/worksheets/sheet1.xml", is `head`, then
// `unit` repeated `count` times, then `tail`, compressed without ever being
// held whole. Its headers declare `declaredSize`, or the true size when 0.
QByteArray repeatedWorksheet(const QByteArray& head, const QByteArray& unit, qint64 count,
                             const QByteArray& tail, std::uint32_t declaredSize = 0);

// The same for any entry name, after `stored` entries (name, contents) kept
// as they are.
QByteArray repeatedEntry(const QByteArray& name, const QByteArray& head, const QByteArray& unit, qint64 count,
                         const QByteArray& tail, std::uint32_t declaredSize = 0,
                         const QList<std::pair<QByteArray, QByteArray>>& stored = {});

// Raw DEFLATE at zlib's default level.
QByteArray deflate(const QByteArray& data);

// Inflates raw DEFLATE into a buffer sized ahead, as zlib alone does it;
// returns the number of bytes produced.
qint64 inflateWithZlib(const char* compressed, qint64 compressedSize, qint64 size);

} // namespace DeflatedArchive
