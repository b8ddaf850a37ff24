#include "seating/SeatingArrange.h"
#include "seating/SeatingPreset.h"
#include "seating/SeatingRandom.h"
#include "storage/StudentScore.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 60;

QList<StudentListItem> classOfSixty()
{
    QList<StudentListItem> students;
    for (int i = 0; i < kStudents; ++i) {
        StudentListItem item;
        item.localId = QStringLiteral("student-%1").arg(i, 3, 10, QLatin1Char('0'));
        item.name = QStringLiteral("学生%1").arg(i);
        item.studentNo = QString::number(2024001 + i);
        item.gender = i % 3 == 0 ? Gender::Female : Gender::Male;
        if (i % 7 == 0) {
            item.familySituations.append(FamilySituation::LeftBehind);
        }
        students.append(item);
    }
    return students;
}

// Three years of scores: 600 exam-subject sittings for each of the 60 students.
QList<StudentScore> threeYearsOfScores(const QList<StudentListItem>& students)
{
    QRandomGenerator generator(3);
    QList<StudentScore> scores;
    scores.reserve(600 * students.size());
    for (int exam = 0; exam < 600; ++exam) {
        for (const StudentListItem& student : students) {
            StudentScore score;
            score.studentLocalId = student.localId;
            score.fullScore = exam % 4 == 0 ? 150 : 100;
            score.score = generator.bounded(score.fullScore);
            scores.append(score);
        }
    }
    return scores;
}

// Pairs of students the smart order seats near each other.
QList<SeatingAvoidPair> pairsAmong(const QList<StudentListItem>& students, int count)
{
    QList<SeatingAvoidPair> pairs;
    for (int i = 0; i < count; ++i) {
        const QString& a = students.at((i * 7) % students.size()).localId;
        const QString& b = students.at((i * 7 + 1 + i % 8) % students.size()).localId;
        pairs.append(SeatingAvoidPair{QString::number(i), QString(), std::min(a, b), std::max(a, b), 0});
    }
    return pairs;
}

SeatingChart blankChart(qint64 rows, qint64 cols)
{
    SeatingChart chart = SeatingChart::blank(QStringLiteral("bench"), SeatingPreset::all().first());
    chart.rows = rows;
    chart.cols = cols;
    chart.ensureSeats();
    return chart;
}

} // namespace

// One-click arrangement of a class of 60 with three years of scores
// (36,000) and 10 pairs on 8 × 8: the profiles and the smart arrangement.
static void BM_SeatingSmartArrangeSixtyStudents(benchmark::State& state)
{
    const QList<StudentListItem> students = classOfSixty();
    const QList<StudentScore> scores = threeYearsOfScores(students);
    const QList<SeatingAvoidPair> pairs = pairsAmong(students, 10);
    const SeatingChart chart = blankChart(8, 8);
    const QHash<QString, int> attendance{{students.at(4).localId, 3}};
    const QHash<QString, int> discipline{{students.at(9).localId, 2}};
    for (auto _ : state) {
        const auto profiles = SeatingArrange::profiles(students, scores, attendance, discipline);
        benchmark::DoNotOptimize(SeatingArrange::apply(SeatingArrange::Mode::Smart, chart, profiles, pairs));
    }
}
BENCHMARK(BM_SeatingSmartArrangeSixtyStudents)->Unit(benchmark::kMillisecond);

// The largest room: 20 × 20 open seats, 60 students, 40 pairs seated side by
// side by the order, so the separation runs many improving passes.
static void BM_SeatingArrangeTwentyByTwenty(benchmark::State& state)
{
    const QList<StudentListItem> students = classOfSixty();
    QList<SeatingAvoidPair> pairs;
    for (int i = 0; i < 40; ++i) {
        pairs.append(SeatingAvoidPair{QString::number(i), QString(), students.at(i).localId,
                                      students.at(i + 1 + i % 3).localId, 0});
    }
    const auto profiles = SeatingArrange::profiles(students, QList<StudentScore>{}, {}, {});
    const SeatingChart chart = blankChart(20, 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeatingArrange::apply(SeatingArrange::Mode::ByStudentNo, chart, profiles, pairs));
    }
}
BENCHMARK(BM_SeatingArrangeTwentyByTwenty)->Unit(benchmark::kMillisecond);

// 20 × 20 with only a 6 × 10 block open, filled by 60 students among whom one
// avoids all 59 others: every seat has a neighbour, so the pairs cannot all be
// separated and the separation runs until a pass finds no improvement. (40
// pairs among 60 students can always be separated on these seats.)
static void BM_SeatingArrangeInseparablePairs(benchmark::State& state)
{
    const QList<StudentListItem> students = classOfSixty();
    QList<SeatingAvoidPair> pairs;
    for (int i = 1; i < kStudents; ++i) {
        pairs.append(SeatingAvoidPair{QString::number(i), QString(), students.at(0).localId,
                                      students.at(i).localId, 0});
    }
    const auto profiles = SeatingArrange::profiles(students, QList<StudentScore>{}, {}, {});
    SeatingChart chart = blankChart(20, 20);
    for (SeatingSeat& seat : chart.seats) {
        seat.isBlocked = seat.row >= 6 || seat.col >= 10;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeatingArrange::apply(SeatingArrange::Mode::ByStudentNo, chart, profiles, pairs));
    }
}
BENCHMARK(BM_SeatingArrangeInseparablePairs)->Unit(benchmark::kMillisecond);

// Random seating of 60 students on 20 × 20: they fill the first 60 open seats,
// and one of them avoids all 59 others, so no order is free of violations and
// all 160 attempts run.
static void BM_SeatingShuffleTwentyByTwenty(benchmark::State& state)
{
    const QList<StudentListItem> students = classOfSixty();
    QStringList ids;
    for (const StudentListItem& student : students) {
        ids.append(student.localId);
    }
    QList<SeatingAvoidPair> pairs;
    for (int i = 1; i < kStudents; ++i) {
        pairs.append(SeatingAvoidPair{QString::number(i), QString(), ids.at(0), ids.at(i), 0});
    }
    SeatingChart chart = blankChart(20, 20);
    QRandomGenerator generator(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeatingRandom::shuffle(chart, ids, pairs, false, generator));
    }
}
BENCHMARK(BM_SeatingShuffleTwentyByTwenty)->Unit(benchmark::kMillisecond);
