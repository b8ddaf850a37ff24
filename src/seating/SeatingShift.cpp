/*
 * Moves students cyclically by one seat along each row or each column of a copied chart. apply
 * picks the axis and the sign, a line of seat pointers is gathered, and rotateLine rewrites only
 * the occupants, so positions and blocked marks stay put.
 */
#include "seating/SeatingShift.h"

#include <QList>

namespace {

// The last k occupants followed by the first n − k.
template <typename T> QList<T> rotate(const QList<T>& items, qint64 delta)
{
    const qint64 n = items.size();
    // The second modulo makes a negative delta positive: n = 5 and delta = -1 give k = 4, so the
    // first occupant goes to the end.
    const qint64 k = ((delta % n) + n) % n;
    if (k == 0) {
        return items;
    }
    return items.mid(n - k) + items.mid(0, n - k);
}

// Rotates the occupants of the open seats of one line (a row or a column).
void rotateLine(const QList<SeatingSeat*>& line, qint64 delta)
{
    QList<SeatingSeat*> open;
    QList<std::optional<QString>> occupants;
    for (SeatingSeat* seat : line) {
        if (seat != nullptr && !seat->isBlocked) {
            open.append(seat);
            occupants.append(seat->studentLocalId);
        }
    }
    // Also keeps rotate from dividing by zero when every seat is blocked.
    if (open.size() < 2) {
        return;
    }
    const auto rotated = rotate(occupants, delta);
    // Empty seats rotate too, as occupants without a value.
    for (qsizetype i = 0; i < open.size(); ++i) {
        open[i]->studentLocalId = rotated.at(i);
    }
}

void rotateRowStudents(SeatingChart& chart, qint64 row, qint64 delta)
{
    QList<SeatingSeat*> line;
    for (qint64 col = 0; col < chart.cols; ++col) {
        line.append(chart.seat(row, col));
    }
    rotateLine(line, delta);
}

void rotateColStudents(SeatingChart& chart, qint64 col, qint64 delta)
{
    QList<SeatingSeat*> line;
    for (qint64 row = 0; row < chart.rows; ++row) {
        line.append(chart.seat(row, col));
    }
    rotateLine(line, delta);
}

} // namespace

namespace SeatingShift {

SeatingChart apply(Direction direction, const SeatingChart& chart)
{
    SeatingChart shifted = chart;
    shifted.ensureSeats();
    switch (direction) {
    case Direction::ColumnsRight:
    case Direction::ColumnsLeft:
        for (qint64 row = 0; row < shifted.rows; ++row) {
            rotateRowStudents(shifted, row, direction == Direction::ColumnsRight ? 1 : -1);
        }
        break;
    case Direction::RowsForward:
    case Direction::RowsBackward:
        for (qint64 col = 0; col < shifted.cols; ++col) {
            // Row 0 is the front, so +1 moves students back and the last open row wraps to the
            // front.
            rotateColStudents(shifted, col, direction == Direction::RowsBackward ? 1 : -1);
        }
        break;
    }
    return shifted;
}

} // namespace SeatingShift
