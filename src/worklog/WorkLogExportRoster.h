#pragma once

#include <QHash>
#include <QString>

// What an export shows of the class: its name and its students' names by id.
// Read once, when the teacher confirms, so work done later elsewhere cannot
// mix two classes.
struct WorkLogExportRoster {
    // The current class's name; "本班" when there is none or it cannot be read.
    QString className;
    // Student id → name as the class tells them apart ("刘洋（2024004）" where
    // two bear it); empty when the roster cannot be read.
    QHash<QString, QString> names;

    static WorkLogExportRoster current();
};
