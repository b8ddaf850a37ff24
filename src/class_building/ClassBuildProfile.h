#pragma once

#include <QString>

// The class card: motto, goal, rules and style. An empty text is an item not filled in.
struct ClassBuildProfile {
    QString ownerUserId;
    QString motto;
    QString goal;
    QString rules;
    QString style;
    qint64 updatedAt = 0;

    // All four texts empty (a text of blanks counts as filled).
    bool isEmpty() const { return motto.isEmpty() && goal.isEmpty() && rules.isEmpty() && style.isEmpty(); }
};
