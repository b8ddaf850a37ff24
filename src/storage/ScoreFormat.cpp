/*
 * Rounds a score to whole hundredths once, then picks the number of decimals from that result.
 */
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
        // The cast also turns a negative zero into a plain "0".
        return QString::number(static_cast<qint64>(whole));
    }
    return QString::number(whole, 'f', 0);
}

} // namespace

double hundredths(double value)
{
    return std::round(value * 100.0);
}

QString display(double value)
{
    // 92.5 becomes 9250, a multiple of 10 but not of 100, so one decimal is written; 88.25 becomes
    // 8825 and keeps two.
    const double shown = hundredths(value);
    if (std::fmod(shown, 100.0) == 0.0) {
        return wholeNumber(shown);
    }
    if (std::fmod(shown, 10.0) == 0.0) {
        return QString::asprintf("%.1f", shown / 100.0);
    }
    return QString::asprintf("%.2f", shown / 100.0);
}

} // namespace ScoreFormat
