/*
 * Seats a class by a chosen mode. Scores, attendance and discipline counts are first gathered into
 * one profile per student; order() turns the profiles into a list of ids, front seat first, and
 * apply() grows a copy of the chart if needed and hands both to place(). That fills the open
 * seats, lets SeatingAvoidGrid exchange students to separate avoid pairs, and reports the pairs
 * and students left over. The sorts are stable, so students who compare equal keep the order in
 * which they were passed in.
 */
#include "seating/SeatingArrange.h"

#include "seating/SeatingAvoidGrid.h"
#include "storage/ScoreTrendStats.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentScore.h"

#include <QSet>
#include <algorithm>
#include <numeric>

namespace {

using Profiles = QList<SeatingStudentProfile>;

bool byNumber(const SeatingStudentProfile& a, const SeatingStudentProfile& b)
{
    return StudentNumberOrder::compareNumbersPlain(a.item.studentNo, b.item.studentNo) < 0;
}

// Names in Chinese order, case ignored and digit runs by value, whatever the
// desktop's own locale.
bool byName(const SeatingStudentProfile& a, const SeatingStudentProfile& b)
{
    return StudentNumberOrder::compareNumbers(a.item.name, b.item.name) < 0;
}

// Takes the profiles by value and sorts that copy, so the caller's list keeps its order.
Profiles sortedBy(Profiles profiles, bool (*less)(const SeatingStudentProfile&, const SeatingStudentProfile&))
{
    std::stable_sort(profiles.begin(), profiles.end(), less);
    return profiles;
}

// The counterpart of sortedBy for lambdas, whose types differ from one another.
template <typename Less> Profiles sortedWith(Profiles profiles, Less less)
{
    std::stable_sort(profiles.begin(), profiles.end(), less);
    return profiles;
}

QStringList idsOf(const Profiles& profiles)
{
    QStringList ids;
    ids.reserve(profiles.size());
    for (const SeatingStudentProfile& profile : profiles) {
        ids.append(profile.item.localId);
    }
    return ids;
}

// Boys and girls in turn, the more numerous starting (boys on a tie); when
// one side runs out the rest of the other follows.
QStringList alternateGender(const Profiles& profiles)
{
    QStringList boys;
    QStringList girls;
    for (const SeatingStudentProfile& profile : profiles) {
        (profile.item.gender == Gender::Male ? boys : girls).append(profile.item.localId);
    }
    QStringList picked;
    picked.reserve(profiles.size());
    bool boysTurn = boys.size() >= girls.size();
    qsizetype b = 0;
    qsizetype g = 0;
    // Three boys A, B, C and one girl X give A, X, B, C: once the girls run out, the second test
    // picks a boy even on a girl's turn. The loop condition guarantees that the side taken still
    // has someone left.
    while (b < boys.size() || g < girls.size()) {
        const bool takeBoy = (boysTurn && b < boys.size()) || g >= girls.size();
        picked.append(takeBoy ? boys.at(b++) : girls.at(g++));
        boysTurn = !boysTurn;
    }
    return picked;
}

// Highest care score first, then the lowest average. A student without scores counts as 100 here,
// so among equal care scores they come after those with lower averages.
Profiles careOrdered(const Profiles& profiles)
{
    return sortedWith(profiles, [](const SeatingStudentProfile& a, const SeatingStudentProfile& b) {
        if (a.careScore() != b.careScore()) {
            return a.careScore() > b.careScore();
        }
        return a.avgPercent.value_or(100) < b.avgPercent.value_or(100);
    });
}

// Students without scores are split off first because the comparison dereferences avgPercent. They
// follow all scored students, in student number order, instead of being treated as having an
// average of 0.
QStringList weakInFront(const Profiles& profiles)
{
    Profiles scored;
    Profiles unscored;
    for (const SeatingStudentProfile& profile : profiles) {
        (profile.avgPercent ? scored : unscored).append(profile);
    }
    scored = sortedWith(scored, [](const SeatingStudentProfile& a, const SeatingStudentProfile& b) {
        if (*a.avgPercent != *b.avgPercent) {
            return *a.avgPercent < *b.avgPercent;
        }
        return byNumber(a, b);
    });
    return idsOf(scored) + idsOf(sortedBy(unscored, byNumber));
}

// The care group sits entirely ahead of the others, and genders alternate within each group
// separately, so two students of one gender can meet where the groups join. The others run from
// the highest average down, with a missing average counted as 0 and so placed last.
QStringList smart(const Profiles& profiles)
{
    Profiles care;
    Profiles others;
    for (const SeatingStudentProfile& profile : profiles) {
        (profile.needsCare() ? care : others).append(profile);
    }
    others = sortedWith(others, [](const SeatingStudentProfile& a, const SeatingStudentProfile& b) {
        return a.avgPercent.value_or(0) > b.avgPercent.value_or(0);
    });
    return alternateGender(careOrdered(care)) + alternateGender(others);
}

// Puts the ids on the open seats in seat order, then separates avoid pairs.
SeatingRandom::Result place(const QStringList& order, const SeatingChart& chart, const QStringList& all,
                            const QList<SeatingAvoidPair>& avoid)
{
    SeatingChart placed = chart;
    placed.ensureSeats();
    std::vector<int> openSeats;
    for (qsizetype i = 0; i < placed.seats.size(); ++i) {
        SeatingSeat& seat = placed.seats[i];
        // Blocked seats are emptied too, so nobody ends on two seats.
        seat.studentLocalId.reset();
        if (!seat.isBlocked) {
            openSeats.push_back(int(i));
        }
    }
    // Stops at whichever runs out first: spare seats stay empty, and students beyond the last open
    // seat stay unseated and are counted below.
    for (std::size_t i = 0; i < openSeats.size() && qsizetype(i) < order.size(); ++i) {
        placed.seats[openSeats[i]].studentLocalId = order.at(qsizetype(i));
    }
    // The grid reads its occupants from the chart, so it can be built only once the seats are
    // filled. Exchanges are limited to openSeats, which keeps blocked seats empty, and writeTo()
    // must run before the result copies the chart.
    SeatingAvoidGrid grid(placed, avoid);
    grid.reduce(openSeats, SeatingArrange::maxReducePasses);
    grid.writeTo(placed);
    const qint64 violations = grid.violations();
    return SeatingRandom::Result{placed, violations, SeatingRandom::unseatedCount(placed, all)};
}

} // namespace

namespace SeatingArrange {

QList<SeatingStudentProfile> profiles(const QList<StudentListItem>& students, const QList<StudentScore>& scores,
                                      const QHash<QString, int>& attendance, const QHash<QString, int>& discipline)
{
    // Groups the percentages by student, so that the overload below can look up each student's own
    // list.
    QHash<QString, QList<double>> percents;
    for (const StudentScore& score : scores) {
        percents[score.studentLocalId].append(ScoreTrendStats::percent(score));
    }
    return profiles(students, percents, attendance, discipline);
}

QList<SeatingStudentProfile> profiles(const QList<StudentListItem>& students,
                                      const QHash<QString, QList<double>>& percents,
                                      const QHash<QString, int>& attendance, const QHash<QString, int>& discipline)
{
    QList<SeatingStudentProfile> result;
    result.reserve(students.size());
    for (const StudentListItem& student : students) {
        // A student missing from either hash gets a count of 0.
        SeatingStudentProfile profile{student, std::nullopt, attendance.value(student.localId),
                                      discipline.value(student.localId)};
        const QList<double> own = percents.value(student.localId);
        // Without scores the average stays unset and not 0, because the modes treat such students
        // differently. Percentages of 60 and 90 give 75.
        if (!own.isEmpty()) {
            profile.avgPercent = std::accumulate(own.cbegin(), own.cend(), 0.0) / double(own.size());
        }
        result.append(profile);
    }
    return result;
}

bool ensureCapacity(SeatingChart& chart, int studentCount)
{
    chart.ensureSeats();
    if (chart.openCount() >= studentCount) {
        return false;
    }
    qint64 rows = chart.rows;
    qint64 cols = chart.cols;
    // Rows grow first, and columns only once the rows have reached 12. With 6 rows × 8 columns and
    // 50 students, 48 cells are too few, so a seventh row makes 56 and the columns stay. A
    // dimension already at 12 or more is left as it is.
    while (rows <= 11 && rows * cols < studentCount) {
        ++rows;
    }
    while (cols <= 11 && rows * cols < studentCount) {
        ++cols;
    }
    if (rows == chart.rows && cols == chart.cols) {
        return false;
    }
    // Blocked cells are noted before regrid() and marked again after it. Both loops build the key
    // with the new column count, so a cell keeps its key even though its index in the list may
    // shift: with 9 new columns, row 2, column 3 is 21 both times.
    QSet<qint64> blockedCells;
    for (const SeatingSeat& seat : chart.seats) {
        if (seat.isBlocked) {
            blockedCells.insert(seat.row * cols + seat.col);
        }
    }
    chart.regrid(rows, cols, chart.aisles);
    for (SeatingSeat& seat : chart.seats) {
        seat.isBlocked = blockedCells.contains(seat.row * cols + seat.col);
    }
    return true;
}

QStringList order(Mode mode, const QList<SeatingStudentProfile>& profiles)
{
    switch (mode) {
    case Mode::ByStudentNo:
        return idsOf(sortedBy(profiles, byNumber));
    case Mode::ByName:
        return idsOf(sortedBy(profiles, byName));
    case Mode::GenderAlternate:
        return alternateGender(sortedBy(profiles, byNumber));
    case Mode::WeakInFront:
        return weakInFront(profiles);
    case Mode::CareInFront:
        return idsOf(careOrdered(profiles));
    case Mode::Smart:
        return smart(profiles);
    }
    // Reached only by a value outside the enum, which keeps the order of the profiles.
    return idsOf(profiles);
}

SeatingRandom::Result apply(Mode mode, const SeatingChart& chart, const QList<SeatingStudentProfile>& profiles,
                            const QList<SeatingAvoidPair>& avoid)
{
    // All work is done on a copy, so the caller's chart is unchanged and the grown size is found
    // in the result's chart.
    SeatingChart grown = chart;
    grown.ensureSeats();
    ensureCapacity(grown, int(profiles.size()));
    return place(order(mode, profiles), grown, idsOf(profiles), avoid);
}

} // namespace SeatingArrange
