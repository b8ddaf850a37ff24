#pragma once

#include <QString>

// The one way scores and full scores are written as text everywhere.
namespace ScoreFormat {

// Rounded to hundredths (halves away from zero), then written with as few
// decimals as needed: 95, 92.5, 88.25. The decimal point is always ".".
QString display(double value);

// The value at the precision display() shows it (hundredths, halves away
// from zero), so two scores that read alike also compare alike.
double hundredths(double value);

} // namespace ScoreFormat
