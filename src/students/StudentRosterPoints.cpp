#include "students/StudentRosterPoints.h"

// The points board is not part of this build yet: no totals, nothing beside them.
StudentRosterPoints StudentRosterPoints::load()
{
    return {};
}

QString StudentRosterPoints::text(const QString& studentLocalId) const
{
    return QString::number(totals.value(studentLocalId, 0)) + QStringLiteral(" 分");
}

StudentRosterPoints::SheetCells StudentRosterPoints::sheetCells(const QString& studentLocalId)
{
    Q_UNUSED(studentLocalId);
    return {QStringLiteral("0"), QString(), QString()};
}
