#pragma once

#include <QHash>
#include <QList>
#include <QString>

struct StudentListItem;

// Standard competition ranks (1, 2, 2, 4) beside a roster ordered by scores.
namespace StudentRosterRank {

// `items` must already be in score order; students without a score get no rank
// and take no position.
QHash<QString, int> competition(const QList<StudentListItem>& items, const QHash<QString, double>& scores);

} // namespace StudentRosterRank
