#pragma once

#include <QList>
#include <optional>

struct StudentScore;

// A summary of one student's scores, every value but the count in percent of
// the exam's full score.
struct ScoreTrendStats {
    int count = 0;
    double average = 0;
    double highest = 0;
    double lowest = 0;
    // The last score's percentage; always set in a computed value.
    std::optional<double> latest;
    // The second-last score's percentage; missing for a single score.
    std::optional<double> previous;

    // `scores` oldest first, already narrowed to what is summarised; nothing
    // for an empty list.
    static std::optional<ScoreTrendStats> from(const QList<StudentScore>& scores);
    // A mark as a percentage of its full score, held between 0 and 150; 0 when
    // the full score is not above 0.
    static double percent(const StudentScore& score);
    static double percent(double score, double fullScore);
};
