#pragma once

#include <QString>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

class QWidget;

// Timing a screen at 50, 500, 2,000 and 4,000 students.
namespace ScaleTiming {

// One key pressed and released in `field`, as the teacher types it.
void type(QWidget* field, int key, const QString& text);

// The median of the iterations' times, in milliseconds, reported with its
// growth per doubling of the class against the next smaller class measured
// under the same `measure`.
void reportMedian(benchmark::State& state, const std::string& measure, std::vector<double> times);

} // namespace ScaleTiming
