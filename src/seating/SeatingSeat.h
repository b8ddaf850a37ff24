#pragma once

#include <QString>
#include <optional>

// One cell of a seating chart. Row 0 is the front row by the podium, column 0
// the leftmost; both 0-based.
struct SeatingSeat {
    QString localId;
    QString chartLocalId;
    qint64 row = 0;
    qint64 col = 0;
    std::optional<QString> studentLocalId;
    // "不排": automatic seating leaves it empty and swaps refuse it.
    bool isBlocked = false;

    bool operator==(const SeatingSeat&) const = default;
};
