#pragma once

#include "seating/SeatingAvoidPair.h"
#include "seating/SeatingChart.h"
#include "storage/SharedStore.h"

#include <QList>
#include <QString>
#include <optional>

// The seating data of the current class: its working chart, the saved plans
// and the avoid pairs. Every write posts "kivora.seatingDidChange".
class SeatingStore : public SharedStore<SeatingStore> {
public:
    // The class's working chart with a full grid; created from the first
    // preset when the class has none. When a merged backup left two, the one
    // changed last.
    SeatingChart current();
    // Validates the grid size and that nobody sits twice, then stores the
    // chart with its seats in one transaction.
    void save(const SeatingChart& chart);
    // Reshapes the working chart, keeping the students whose cells remain.
    // A missing or empty title keeps the chart's own.
    void applyLayout(qint64 rows, qint64 cols, const QList<qint64>& aisles,
                     const std::optional<QString>& title = std::nullopt);

    // Saved plans.
    void snapshotHistory(const QString& title);
    QList<SeatingChart> listHistory();
    void restoreHistory(const QString& localId);
    void deleteHistory(const QString& localId);

    // Avoid pairs, newest first.
    QList<SeatingAvoidPair> listAvoid();
    void addAvoid(const QString& studentA, const QString& studentB);
    void deleteAvoid(const QString& localId);

    // True for a number of rows or columns from 2 to 20.
    static bool acceptsSize(qint64 count);
    // "排数请在 2–20 之间" or "列数请在 2–20 之间" for a size outside 2 to 20.
    static void validateSize(qint64 rows, qint64 cols);

private:
    friend SharedStore;

    SeatingStore() = default;

    std::optional<SeatingChart> loadCurrent(const QString& owner);
    std::optional<SeatingChart> loadChart(const QString& localId, const QString& owner);
    void attachSeats(SeatingChart& chart);
    void persist(const SeatingChart& chart);
};
