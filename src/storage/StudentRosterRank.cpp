/*
 * Walks an already sorted roster once and gives each scored student a rank, comparing only with
 * the scored student before. Scores 95, 90, 90, 80 give ranks 1, 2, 2, 4.
 */
#include "storage/StudentRosterRank.h"

#include "storage/ScoreFormat.h"
#include "storage/StudentListItem.h"

#include <optional>

namespace StudentRosterRank {

QHash<QString, int> competition(const QList<StudentListItem>& items, const QHash<QString, double>& scores)
{
    QHash<QString, int> ranks;
    int position = 0;
    std::optional<double> previousScore;
    int previousRank = 0;
    for (const StudentListItem& item : items) {
        const auto found = scores.constFind(item.localId);
        if (found == scores.constEnd()) {
            continue;
        }
        // Counts tied students too, which is what makes the rank after a tie skip ahead.
        ++position;
        // Scores that read alike share a rank.
        const double shown = ScoreFormat::hundredths(*found);
        const int rank = (previousScore && *previousScore == shown) ? previousRank : position;
        ranks.insert(item.localId, rank);
        previousScore = shown;
        previousRank = rank;
    }
    return ranks;
}

} // namespace StudentRosterRank
