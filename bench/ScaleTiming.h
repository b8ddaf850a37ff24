#pragma once

#include <QString>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

// Timing a screen at 50, 500, 2,000 and 4,000 students.
namespace ScaleTiming {

// Keystrokes in `search` after "学生", as the teacher types them, alternating
// between narrowing it to "学生2…" and widening it back, each until `screen`
// has painted again.
void timeKeystrokes(benchmark::State& state, const std::string& measure, QWidget& screen, QLineEdit* search);

// The median of the iterations' times, in milliseconds, reported with its
// growth per doubling of the class against the next smaller class measured
// under the same `measure`.
void reportMedian(benchmark::State& state, const std::string& measure, std::vector<double> times);

} // namespace ScaleTiming
