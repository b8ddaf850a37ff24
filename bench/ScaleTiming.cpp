/*
 * Measures how a screen's response grows with the number of students. timeKeystrokes times typing
 * in a search field and hands its times to reportMedian, which remembers one median per measure
 * and size. The benchmark must use manual time and pass the student count as its first argument.
 */
#include "ScaleTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace {

void type(QWidget* field, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &up);
}

} // namespace

namespace ScaleTiming {

void timeKeystrokes(benchmark::State& state, const std::string& measure, QWidget& screen, QLineEdit* search)
{
    search->setText(QStringLiteral("学生"));
    QApplication::processEvents();
    std::vector<double> times;
    bool narrow = false;
    for (auto _ : state) {
        // Alternates between adding a "2" and deleting it, so the search text never grows beyond
        // one extra character.
        narrow = !narrow;
        QElapsedTimer timer;
        timer.start();
        if (narrow) {
            type(search, Qt::Key_2, QStringLiteral("2"));
        } else {
            type(search, Qt::Key_Backspace, QString());
        }
        QApplication::processEvents();
        screen.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    reportMedian(state, measure, times);
}

void reportMedian(benchmark::State& state, const std::string& measure, std::vector<double> times)
{
    // Google Benchmark may run a size more than once; each run replaces its median.
    static std::map<std::string, std::map<int, double>> medians;
    std::sort(times.begin(), times.end());
    // With an even count this is the upper of the two middle values: the third of four.
    const double median = times.empty() ? 0 : times.at(times.size() / 2);
    const int students = int(state.range(0));
    state.counters["median_ms"] = median;
    std::map<int, double>& sizes = medians[measure];
    // Finds the nearest smaller size already measured, so sizes must run in ascending order to get
    // the growth figure.
    const auto smaller = sizes.lower_bound(students);
    if (smaller != sizes.begin() && std::prev(smaller)->first > 0 && std::prev(smaller)->second > 0) {
        const auto& [size, time] = *std::prev(smaller);
        // Going from 100 students at 2 ms to 400 at 8 ms is a factor of 4 over two doublings,
        // which gives 2 per doubling.
        state.counters["x_per_doubling"] = std::pow(median / time, 1.0 / std::log2(double(students) / size));
    }
    sizes[students] = median;
}

} // namespace ScaleTiming
