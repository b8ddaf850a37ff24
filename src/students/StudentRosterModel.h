#pragma once

#include "storage/StudentListItem.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentScoreboard.h"
#include "students/StudentRosterPoints.h"

#include <QHash>
#include <QList>
#include <optional>

// The roster's rows in the order the teacher chose, with the ranks and score
// texts of the point and score orders. The scoreboard and the points are
// those of the last full reload; a search only lists again.
struct StudentRosterModel {
    StudentRosterSort sort;
    StudentScoreboard scoreboard;
    StudentRosterPoints points;
    QList<StudentListItem> items;
    // Only in the point and score orders.
    QHash<QString, int> rankByStudent;

    bool ranksShown() const;
    // Student local id -> the number the order ranks by; empty in the orders
    // by number, name and update time.
    QHash<QString, double> scoreTable() const;
    // Puts `listed` in order and ranks it.
    void arrange(QList<StudentListItem> listed);
    // The text that replaces a row's meta line in the point and score orders.
    std::optional<QString> scoreText(const StudentListItem& item) const;
};
