#pragma once

#include <QList>
#include <QString>
#include <optional>

// The text form in which the chart table stores its aisles: "1,3,5".
namespace SeatingAisles {

// Sorted ascending and joined with ","; duplicates and range are left alone.
QString encode(const QList<qint64>& aisles);
// The readable pieces in text order; a piece that is no whole number is
// skipped without error.
QList<qint64> decode(const std::optional<QString>& text);

} // namespace SeatingAisles
