#include "storage/ScoreFormat.h"

#include <cmath>

namespace ScoreFormat {

namespace {

// Whole values past this cannot go through a 64-bit integer.
constexpr double kLargestExactWhole = 9.0e18;

QString wholeNumber(double hundredths)
{
    const double whole = hundredths / 100.0;
    if (std::fabs(whole) < kLargestExactWhole) {
        return QString::number(static_cast<qint64>(whole));
    }
    return QString::number(whole, 'f', 0);
}

} // namespace

QString display(double value)
{
    const double hundredths = std::round(value * 100.0);
    if (std::fmod(hundredths, 100.0) == 0.0) {
        return wholeNumber(hundredths);
    }
    if (std::fmod(hundredths, 10.0) == 0.0) {
        return QString::asprintf("%.1f", hundredths / 100.0);
    }
    return QString::asprintf("%.2f", hundredths / 100.0);
}

} // namespace ScoreFormat
