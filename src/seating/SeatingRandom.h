#pragma once

#include "seating/SeatingAvoidPair.h"
#include "seating/SeatingChart.h"

#include <QList>
#include <QStringList>

class QRandomGenerator;

// Random seating that keeps avoid pairs apart, and the one rule of which seats
// count as side by side.
namespace SeatingRandom {

struct Result {
    SeatingChart chart;
    // Avoid pairs still side by side in `chart`.
    qint64 violations = 0;
    // Given students who sit on no seat of `chart`.
    qint64 unseated = 0;
};

// Pairs whose students sit directly in front of, behind, left or right of one
// another, not across an aisle. A pair listed twice counts twice.
qint64 violationCount(const SeatingChart& chart, const QList<SeatingAvoidPair>& avoid);

// Seats the students on the open seats in random orders (160 tries, or 120 when
// only empty seats are filled) and keeps the first order with the fewest
// violations. With `fillEmptyOnly` seated students stay and only the others
// are placed on empty open seats; otherwise the whole class is reseated and
// blocked seats are emptied too.
Result shuffle(const SeatingChart& chart, const QStringList& students, const QList<SeatingAvoidPair>& avoid,
               bool fillEmptyOnly, QRandomGenerator& generator);
Result shuffle(const SeatingChart& chart, const QStringList& students, const QList<SeatingAvoidPair>& avoid,
               bool fillEmptyOnly);

// How many of `students` sit on no seat of the chart.
qint64 unseatedCount(const SeatingChart& chart, const QStringList& students);

} // namespace SeatingRandom
