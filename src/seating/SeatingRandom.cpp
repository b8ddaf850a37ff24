/*
 * Seats students by repeated random tries: it shuffles the candidates, counts broken avoid pairs
 * and keeps the best order, stopping early at zero. planFor() settles the free seats and the
 * candidates first, and SeatingAvoidGrid lets the loop compare integer codes instead of id
 * strings. The best try may still break pairs, so the result carries their count and the number of
 * students left without a seat.
 */
#include "seating/SeatingRandom.h"

#include "seating/SeatingAvoidGrid.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

struct Cell {
    qint64 row;
    qint64 col;
};

// targets holds indexes into prepared.seats, and the grid's occupants use the same indexes. The
// seats must therefore keep their order once the plan is made.
struct Plan {
    SeatingChart prepared;
    std::vector<int> targets;
    QStringList candidates;
    int attempts;
};

Plan planFor(const SeatingChart& chart, const QStringList& students, bool fillEmptyOnly)
{
    Plan plan{chart, {}, {}, fillEmptyOnly ? 120 : 160};
    plan.prepared.ensureSeats();
    QSet<QString> seated;
    for (SeatingSeat& seat : plan.prepared.seats) {
        if (!fillEmptyOnly) {
            // A blocked seat must not keep a student the reshuffle seats again.
            seat.studentLocalId.reset();
        } else if (seat.studentLocalId) {
            // A student on a blocked seat counts as seated too, so filling the gaps does not place
            // the same student twice.
            seated.insert(*seat.studentLocalId);
        }
    }
    for (qsizetype i = 0; i < plan.prepared.seats.size(); ++i) {
        const SeatingSeat& seat = plan.prepared.seats.at(i);
        if (!seat.isBlocked && !seat.studentLocalId) {
            plan.targets.push_back(int(i));
        }
    }
    for (const QString& student : students) {
        if (!seated.contains(student)) {
            plan.candidates.append(student);
        }
    }
    return plan;
}

} // namespace

namespace SeatingRandom {

// Counts pairs sitting directly side by side or one behind the other; diagonals don't count.
// Neighbours at columns 3 and 4 of a row add 1, or 0 if an aisle runs between them. A pair with an
// unseated student is skipped.
qint64 violationCount(const SeatingChart& chart, const QList<SeatingAvoidPair>& avoid)
{
    QHash<QString, Cell> cells;
    for (const SeatingSeat& seat : chart.seats) {
        if (seat.studentLocalId) {
            cells.insert(*seat.studentLocalId, Cell{seat.row, seat.col});
        }
    }
    qint64 count = 0;
    for (const SeatingAvoidPair& pair : avoid) {
        const auto a = cells.constFind(pair.studentA);
        const auto b = cells.constFind(pair.studentB);
        if (a == cells.constEnd() || b == cells.constEnd()) {
            continue;
        }
        if (a->row == b->row && std::abs(a->col - b->col) == 1) {
            count += chart.hasAisle(a->col, b->col) ? 0 : 1;
        } else if (a->col == b->col && std::abs(a->row - b->row) == 1) {
            ++count;
        }
    }
    return count;
}

Result shuffle(const SeatingChart& chart, const QStringList& students, const QList<SeatingAvoidPair>& avoid,
               bool fillEmptyOnly, QRandomGenerator& generator)
{
    const Plan plan = planFor(chart, students, fillEmptyOnly);
    SeatingAvoidGrid grid(plan.prepared, avoid);
    std::vector<int> candidates;
    candidates.reserve(std::size_t(plan.candidates.size()));
    for (const QString& student : plan.candidates) {
        candidates.push_back(grid.code(student));
    }
    const std::vector<int> base = grid.occupants();
    // With 50 candidates for 48 free seats, 48 are placed, and the shuffle also decides which two
    // stay out.
    const std::size_t placed = std::min(candidates.size(), plan.targets.size());
    std::vector<int> bestOrder;
    // Starting at the maximum lets the first try be accepted, so bestOrder is filled before it is
    // read below.
    int best = std::numeric_limits<int>::max();
    for (int attempt = 0; attempt < plan.attempts && best > 0; ++attempt) {
        std::vector<int> order = candidates;
        std::shuffle(order.begin(), order.end(), generator);
        grid.occupants() = base;
        for (std::size_t i = 0; i < placed; ++i) {
            grid.occupants()[std::size_t(plan.targets[i])] = order[i];
        }
        if (const int count = grid.recount(); count < best) {
            best = count;
            bestOrder = std::move(order);
        }
    }
    Result result{plan.prepared, best, 0};
    for (std::size_t i = 0; i < placed; ++i) {
        // Codes turn back into ids only for the winning order. Free seats beyond the candidates
        // stay empty.
        result.chart.seats[plan.targets[i]].studentLocalId = grid.studentId(bestOrder[i]);
    }
    result.unseated = unseatedCount(result.chart, students);
    return result;
}

// Uses the global generator; the other overload accepts a seeded one for a repeatable result.
Result shuffle(const SeatingChart& chart, const QStringList& students, const QList<SeatingAvoidPair>& avoid,
               bool fillEmptyOnly)
{
    return shuffle(chart, students, avoid, fillEmptyOnly, *QRandomGenerator::global());
}

qint64 unseatedCount(const SeatingChart& chart, const QStringList& students)
{
    QSet<QString> seated;
    for (const SeatingSeat& seat : chart.seats) {
        if (seat.studentLocalId) {
            seated.insert(*seat.studentLocalId);
        }
    }
    // Counts list entries, so an unseated id listed twice counts twice.
    return std::count_if(students.cbegin(), students.cend(),
                         [&](const QString& student) { return !seated.contains(student); });
}

} // namespace SeatingRandom
