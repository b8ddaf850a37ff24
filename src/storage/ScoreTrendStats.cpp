/*
 * Turns scores into percentages of their exams' full scores and summarises them in one pass. Each
 * score goes through percent() first, so exams with different full scores are compared on one
 * scale.
 */
#include "storage/ScoreTrendStats.h"

#include "storage/StudentScore.h"

#include <algorithm>

namespace {

constexpr double kHighestPercent = 150;

} // namespace

double ScoreTrendStats::percent(const StudentScore& score)
{
    return percent(score.score, score.fullScore);
}

double ScoreTrendStats::percent(double score, double fullScore)
{
    // Written as a negation so that a NaN full score is caught as well.
    if (!(fullScore > 0)) {
        return 0;
    }
    // 45 of 60 gives 75, while 200 of 100 is held at 150.
    return std::clamp(score / fullScore * 100, 0.0, kHighestPercent);
}

std::optional<ScoreTrendStats> ScoreTrendStats::from(const QList<StudentScore>& scores)
{
    if (scores.isEmpty()) {
        return std::nullopt;
    }
    ScoreTrendStats stats;
    stats.count = static_cast<int>(scores.size());
    double sum = 0;
    stats.highest = percent(scores.first());
    stats.lowest = stats.highest;
    for (const StudentScore& score : scores) {
        const double value = percent(score);
        sum += value;
        stats.highest = std::max(stats.highest, value);
        stats.lowest = std::min(stats.lowest, value);
    }
    // The early return for an empty list keeps this from dividing by zero.
    stats.average = sum / stats.count;
    stats.latest = percent(scores.last());
    if (stats.count > 1) {
        stats.previous = percent(scores.at(scores.size() - 2));
    }
    return stats;
}
