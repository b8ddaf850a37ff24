/*
 * Gives behaviour kinds their shown titles and sorts them into positive ones and the rest.
 */
#include "storage/BehaviorKind.h"

#include <QString>

QString behaviorKindTitle(BehaviorKind kind)
{
    switch (kind) {
    case BehaviorKind::Praise:
        return QStringLiteral("表扬");
    case BehaviorKind::Progress:
        return QStringLiteral("进步");
    case BehaviorKind::Homework:
        return QStringLiteral("作业");
    case BehaviorKind::Discipline:
        return QStringLiteral("纪律");
    case BehaviorKind::Duty:
        return QStringLiteral("值日");
    // Other shares the closing return with values outside the enumeration; leaving out a default
    // lets the compiler warn when a new kind lacks a title.
    case BehaviorKind::Other:
        break;
    }
    return QStringLiteral("其他");
}

bool behaviorKindIsPositive(BehaviorKind kind)
{
    return kind == BehaviorKind::Praise || kind == BehaviorKind::Progress || kind == BehaviorKind::Duty;
}
