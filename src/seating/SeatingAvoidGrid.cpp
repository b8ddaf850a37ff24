/*
 * Counts avoid pairs that sit next to each other and lowers that count by exchanging students. The
 * constructor numbers the students, indexes the pairs by student and loads the seats; from then on
 * occupants_ maps seats to students and positions_ maps students back to seats. recount() rebuilds
 * positions_ and the total from occupants_, so code that changes the seats through occupants()
 * must call it before relying on violations() or reduce(). writeTo() finally turns the numbers
 * back into ids.
 */
#include "seating/SeatingAvoidGrid.h"

#include "seating/SeatingAvoidPair.h"
#include "seating/SeatingChart.h"

#include <cstdlib>

// At least one column is assumed, since adjacent() divides by cols_. aisleAfter_[c] marks an aisle
// between columns c and c + 1, and aisles outside the columns are ignored.
SeatingAvoidGrid::SeatingAvoidGrid(const SeatingChart& chart, const QList<SeatingAvoidPair>& avoid)
    : cols_(std::max<qint64>(chart.cols, 1))
    , aisleAfter_(std::size_t(cols_), false)
{
    for (qint64 aisle : chart.aisles) {
        if (aisle >= 0 && aisle < cols_) {
            aisleAfter_[std::size_t(aisle)] = true;
        }
    }
    for (const SeatingAvoidPair& pair : avoid) {
        const Pair coded{code(pair.studentA), code(pair.studentB)};
        const int entry = int(pairs_.size());
        pairs_.push_back(coded);
        pairsOf_[std::size_t(coded.a)].push_back(entry);
        // A pair naming the same student twice is indexed once.
        if (coded.b != coded.a) {
            pairsOf_[std::size_t(coded.b)].push_back(entry);
        }
    }
    stamps_.assign(pairs_.size(), 0);
    occupants_.reserve(std::size_t(chart.seats.size()));
    for (const SeatingSeat& seat : chart.seats) {
        occupants_.push_back(seat.studentLocalId ? code(*seat.studentLocalId) : -1);
    }
    recount();
}

int SeatingAvoidGrid::code(const QString& studentId)
{
    const auto found = codes_.constFind(studentId);
    if (found != codes_.constEnd()) {
        return *found;
    }
    // ids_, pairsOf_ and positions_ grow together, so a student's number is a valid index into all
    // three. Position -1 means not seated.
    const int fresh = int(ids_.size());
    codes_.insert(studentId, fresh);
    ids_.append(studentId);
    pairsOf_.emplace_back();
    positions_.push_back(-1);
    return fresh;
}

// An aisle separates only seats side by side. With 8 columns, seats 10 and 11 are row 1, columns 2
// and 3, and an aisle at 2 parts them; seats 10 and 18 are one behind the other and always
// adjacent. Seats 7 and 8 lie in different rows and columns.
bool SeatingAvoidGrid::adjacent(int seatA, int seatB) const
{
    const qint64 r1 = seatA / cols_;
    const qint64 c1 = seatA % cols_;
    const qint64 r2 = seatB / cols_;
    const qint64 c2 = seatB % cols_;
    if (r1 == r2 && std::abs(c1 - c2) == 1) {
        return !aisleAfter_[std::size_t(std::min(c1, c2))];
    }
    return c1 == c2 && std::abs(r1 - r2) == 1;
}

int SeatingAvoidGrid::pairCount(const Pair& pair) const
{
    const int seatA = positions_[std::size_t(pair.a)];
    const int seatB = positions_[std::size_t(pair.b)];
    return seatA >= 0 && seatB >= 0 && adjacent(seatA, seatB) ? 1 : 0;
}

int SeatingAvoidGrid::recount()
{
    std::fill(positions_.begin(), positions_.end(), -1);
    for (std::size_t seat = 0; seat < occupants_.size(); ++seat) {
        if (occupants_[seat] >= 0) {
            positions_[std::size_t(occupants_[seat])] = int(seat);
        }
    }
    violations_ = 0;
    for (const Pair& pair : pairs_) {
        violations_ += pairCount(pair);
    }
    return violations_;
}

int SeatingAvoidGrid::countAround(int x, int y)
{
    // A new stamp makes all earlier marks stale without clearing them. The marks keep a pair that
    // joins x and y, and so appears in both lists, from being counted twice.
    ++stamp_;
    int total = 0;
    for (int student : {x, y}) {
        if (student < 0) {
            continue;
        }
        for (int entry : pairsOf_[std::size_t(student)]) {
            if (stamps_[std::size_t(entry)] == stamp_) {
                continue;
            }
            stamps_[std::size_t(entry)] = stamp_;
            total += pairCount(pairs_[std::size_t(entry)]);
        }
    }
    return total;
}

bool SeatingAvoidGrid::holdsDuplicates() const
{
    std::vector<bool> seen(ids_.size(), false);
    for (int student : occupants_) {
        if (student < 0) {
            continue;
        }
        if (seen[std::size_t(student)]) {
            return true;
        }
        seen[std::size_t(student)] = true;
    }
    return false;
}

// Exchanges the two seats' occupants when that lowers the count; otherwise
// leaves them. With a student on two seats only a full recount is exact.
bool SeatingAvoidGrid::tryExchange(int seatA, int seatB, bool fullRecount)
{
    const int x = occupants_[std::size_t(seatA)];
    const int y = occupants_[std::size_t(seatB)];
    if (x < 0 && y < 0) {
        return false;
    }
    // Moving students who belong to no pair cannot change the count, so the trial is skipped.
    if (!fullRecount && (x < 0 || pairsOf_[std::size_t(x)].empty()) && (y < 0 || pairsOf_[std::size_t(y)].empty())) {
        return false;
    }
    const int best = violations_;
    const int before = fullRecount ? 0 : countAround(x, y);
    std::swap(occupants_[std::size_t(seatA)], occupants_[std::size_t(seatB)]);
    int trial = 0;
    if (fullRecount) {
        trial = recount();
    } else {
        if (x >= 0) {
            positions_[std::size_t(x)] = seatB;
        }
        if (y >= 0) {
            positions_[std::size_t(y)] = seatA;
        }
        // Only pairs of the two moved students can change. With 5 violations in all, 2 around them
        // before and 1 after, the trial is 5 - 2 + 1 = 4, and the exchange is kept.
        trial = best - before + countAround(x, y);
    }
    if (trial < best) {
        violations_ = trial;
        return true;
    }
    // Undoing must restore positions_ and violations_ along with the seats, because the next trial
    // starts from all three.
    std::swap(occupants_[std::size_t(seatA)], occupants_[std::size_t(seatB)]);
    if (fullRecount) {
        recount();
    } else {
        if (x >= 0) {
            positions_[std::size_t(x)] = seatA;
        }
        if (y >= 0) {
            positions_[std::size_t(y)] = seatB;
        }
        violations_ = best;
    }
    return false;
}

void SeatingAvoidGrid::reduce(const std::vector<int>& openSeats, int maxPasses)
{
    // One check is enough, since exchanges move students about but neither add nor remove a
    // duplicate.
    const bool fullRecount = holdsDuplicates();
    const std::size_t n = openSeats.size();
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (violations_ == 0 || n == 0) {
            return;
        }
        bool improved = false;
        // After a successful exchange the pass goes on with the next pair of seats instead of
        // starting over. Every kept exchange lowers the count, so no arrangement can come round
        // again.
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (!tryExchange(openSeats[i], openSeats[j], fullRecount)) {
                    continue;
                }
                improved = true;
                if (violations_ == 0) {
                    return;
                }
            }
        }
        if (!improved) {
            return;
        }
    }
}

void SeatingAvoidGrid::writeTo(SeatingChart& chart) const
{
    // Seats are matched by index, so the chart must have its seats in the same order as the one
    // the grid was built from.
    for (std::size_t seat = 0; seat < occupants_.size() && qsizetype(seat) < chart.seats.size(); ++seat) {
        const int student = occupants_[seat];
        chart.seats[qsizetype(seat)].studentLocalId =
            student >= 0 ? std::optional<QString>(ids_.at(student)) : std::nullopt;
    }
}
