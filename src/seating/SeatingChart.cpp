/*
 * Creates and edits a seating grid whose seats carry their own row and column, so lookups scan the
 * seat list instead of computing an index. Creating a chart and regridding both end by rebuilding
 * that list from the current side lengths, which therefore have to be set first. The counts and
 * the swap work on the list in memory and save nothing.
 */
#include "seating/SeatingChart.h"

#include "seating/SeatingPreset.h"
#include "storage/RecordSync.h"

#include <QHash>
#include <algorithm>

SeatingChart SeatingChart::blank(const QString& ownerUserId, const SeatingPreset& preset)
{
    SeatingChart chart;
    const qint64 now = RecordSync::nowMs();
    chart.localId = RecordSync::newLocalId();
    chart.ownerUserId = ownerUserId;
    chart.title = defaultTitle();
    chart.rows = preset.rows;
    chart.cols = preset.cols;
    chart.aisles = preset.aisles;
    chart.isCurrent = true;
    chart.createdAt = now;
    chart.updatedAt = now;
    chart.syncStatus = SyncStatus::PendingCreate;
    chart.syncVersion = 0;
    // Comes after the id and the sides are set, because each new seat copies the chart's id and
    // the sides fix how many are made.
    chart.ensureSeats();
    return chart;
}

void SeatingChart::ensureSeats()
{
    // A negative side counts as 0, which leaves a chart without seats.
    const qint64 rowCount = std::max<qint64>(rows, 0);
    const qint64 colCount = std::max<qint64>(cols, 0);
    QHash<qint64, qsizetype> byCell;
    byCell.reserve(seats.size());
    for (qsizetype i = 0; i < seats.size(); ++i) {
        const SeatingSeat& s = seats.at(i);
        if (s.row >= 0 && s.row < rowCount && s.col >= 0 && s.col < colCount) {
            // The key numbers cells row by row: with 8 columns, row 2 and column 3 give 19.
            // Inserting an existing key replaces its value, so the later duplicate wins.
            byCell.insert(s.row * colCount + s.col, i);
        }
    }
    QList<SeatingSeat> grid;
    grid.reserve(rowCount * colCount);
    for (qint64 r = 0; r < rowCount; ++r) {
        for (qint64 c = 0; c < colCount; ++c) {
            const auto found = byCell.constFind(r * colCount + c);
            if (found != byCell.constEnd()) {
                grid.append(seats.at(*found));
                continue;
            }
            SeatingSeat fresh;
            fresh.localId = RecordSync::newLocalId();
            fresh.chartLocalId = localId;
            fresh.row = r;
            fresh.col = c;
            grid.append(fresh);
        }
    }
    seats = std::move(grid);
}

void SeatingChart::regrid(qint64 newRows, qint64 newCols, const QList<qint64>& newAisles)
{
    QList<qint64> kept;
    for (qint64 aisle : newAisles) {
        // An aisle needs a column on its right, so 8 columns allow 0 to 6.
        if (aisle >= 0 && aisle < newCols - 1) {
            kept.append(aisle);
        }
    }
    rows = newRows;
    cols = newCols;
    aisles = kept;
    // Without this, ensureSeats would keep the old seats, with their students, wherever they fit
    // the new grid.
    seats.clear();
    ensureSeats();
}

int SeatingChart::seatedCount() const
{
    return int(std::count_if(seats.cbegin(), seats.cend(),
                             [](const SeatingSeat& s) { return s.studentLocalId.has_value(); }));
}

int SeatingChart::openCount() const
{
    return int(std::count_if(seats.cbegin(), seats.cend(), [](const SeatingSeat& s) { return !s.isBlocked; }));
}

bool SeatingChart::hasAisle(qint64 colA, qint64 colB) const
{
    if (std::abs(colA - colB) != 1) {
        return false;
    }
    // An aisle is stored under its left column, so columns 3 and 4 in either order look up 3.
    return aisles.contains(std::min(colA, colB));
}

const SeatingSeat* SeatingChart::seat(qint64 row, qint64 col) const
{
    for (const SeatingSeat& s : seats) {
        if (s.row == row && s.col == col) {
            return &s;
        }
    }
    return nullptr;
}

SeatingSeat* SeatingChart::seat(qint64 row, qint64 col)
{
    for (SeatingSeat& s : seats) {
        if (s.row == row && s.col == col) {
            return &s;
        }
    }
    return nullptr;
}

bool SeatingChart::swapOccupants(qint64 row1, qint64 col1, qint64 row2, qint64 col2)
{
    if (row1 == row2 && col1 == col2) {
        return false;
    }
    SeatingSeat* first = seat(row1, col1);
    SeatingSeat* second = seat(row2, col2);
    if (first == nullptr || second == nullptr || first->isBlocked || second->isBlocked) {
        return false;
    }
    // Only the students change places; each seat keeps its own id and position.
    std::swap(first->studentLocalId, second->studentLocalId);
    return true;
}

bool SeatingChart::isUntouched() const
{
    // Blocked seats and a changed grid size do not count as set up here.
    return seatedCount() == 0 && (title == defaultTitle() || title.isEmpty());
}
