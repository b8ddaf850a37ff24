#pragma once

#include "seating/SeatingSeat.h"
#include "storage/SyncedRecord.h"

#include <QList>
#include <QString>
#include <optional>

struct SeatingPreset;

// One seating plan of a class: the working chart (isCurrent) or a saved plan.
// An aisle value k lies between columns k and k + 1; the seats on either side
// of it are not neighbours.
struct SeatingChart : SyncedRecord {
    QString localId;
    QString ownerUserId;
    QString title;
    qint64 rows = 0;
    qint64 cols = 0;
    QList<qint64> aisles;
    std::optional<QString> note;
    bool isCurrent = true;
    QList<SeatingSeat> seats;

    // A new working chart "当前座位表" of the preset's grid, every seat empty,
    // at sync version 0.
    static SeatingChart blank(const QString& ownerUserId, const SeatingPreset& preset);

    // Rebuilds `seats` to exactly one seat per cell in row-major order, keeping
    // the seats that stand inside the grid (a later duplicate of a cell wins).
    void ensureSeats();
    // Gives the chart a grid of `newRows` by `newCols` with those of `newAisles`
    // that fall between its columns, every seat new and empty.
    void regrid(qint64 newRows, qint64 newCols, const QList<qint64>& newAisles);

    // Seats that hold a student, blocked or not.
    int seatedCount() const;
    // Seats that are not blocked, occupied or not.
    int openCount() const;
    // True when the columns are neighbours with an aisle between them.
    bool hasAisle(qint64 colA, qint64 colB) const;
    // The first seat at that cell, or nothing.
    const SeatingSeat* seat(qint64 row, qint64 col) const;
    SeatingSeat* seat(qint64 row, qint64 col);
    // Exchanges the two cells' students; false (nothing changed) for the same
    // cell, a missing cell or a blocked one.
    bool swapOccupants(qint64 row1, qint64 col1, qint64 row2, qint64 col2);

    // No student seated and the title still the working chart's default:
    // the classroom has not been set up yet.
    bool isUntouched() const;

    static QString defaultTitle() { return QStringLiteral("当前座位表"); }

    bool operator==(const SeatingChart&) const = default;
};
