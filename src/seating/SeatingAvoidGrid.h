#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

struct SeatingChart;
struct SeatingAvoidPair;

// A full chart (after ensureSeats(), so seat i is row i / cols, column i % cols)
// with its students as small numbers and the avoid pairs indexed by student,
// so that random seating can try many orders and the arrangement can weigh a
// swap by recounting only the pairs of the two students it moves.
class SeatingAvoidGrid {
public:
    SeatingAvoidGrid(const SeatingChart& chart, const QList<SeatingAvoidPair>& avoid);

    // The number of a student id, given one when it has none yet.
    int code(const QString& studentId);
    const QString& studentId(int code) const { return ids_.at(code); }

    // The student number on each seat, -1 for an empty seat.
    std::vector<int>& occupants() { return occupants_; }
    const std::vector<int>& occupants() const { return occupants_; }

    // Counts the violations from the occupants (a student on two seats counts
    // at the later one) and returns the count.
    int recount();
    int violations() const { return violations_; }

    // Separates pairs by exchanging the occupants of two open seats: passes
    // over every pair of open seats in seat order, keeping the first exchange
    // that lowers the count, until a pass finds none, the count is 0 or
    // `maxPasses` have run.
    void reduce(const std::vector<int>& openSeats, int maxPasses);

    // Writes the occupants into the chart's seats.
    void writeTo(SeatingChart& chart) const;

private:
    struct Pair {
        int a;
        int b;
    };

    bool adjacent(int seatA, int seatB) const;
    int pairCount(const Pair& pair) const;
    // The violations among the pairs of students x and y (either may be -1).
    int countAround(int x, int y);
    bool holdsDuplicates() const;
    bool tryExchange(int seatA, int seatB, bool fullRecount);

    qint64 cols_;
    std::vector<bool> aisleAfter_;
    QHash<QString, int> codes_;
    QList<QString> ids_;
    std::vector<Pair> pairs_;
    std::vector<std::vector<int>> pairsOf_;
    std::vector<int> occupants_;
    std::vector<int> positions_;
    std::vector<int> stamps_;
    int stamp_ = 0;
    int violations_ = 0;
};
