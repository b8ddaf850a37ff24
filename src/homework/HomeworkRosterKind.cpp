#include "homework/HomeworkRosterKind.h"

namespace HomeworkRosterKinds {

HomeworkStatus status(HomeworkRosterKind kind)
{
    switch (kind) {
    case HomeworkRosterKind::Missing:
        return HomeworkStatus::Missing;
    case HomeworkRosterKind::Excellent:
        return HomeworkStatus::Excellent;
    case HomeworkRosterKind::Revise:
        break;
    }
    return HomeworkStatus::Revise;
}

QColor accentColor(HomeworkRosterKind kind)
{
    switch (kind) {
    case HomeworkRosterKind::Missing:
        return QColor(0xC2, 0x41, 0x0C);
    case HomeworkRosterKind::Excellent:
        return QColor(0x7C, 0x3A, 0xED);
    case HomeworkRosterKind::Revise:
        break;
    }
    return QColor(0xD9, 0x77, 0x06);
}

QString listName(HomeworkRosterKind kind)
{
    return HomeworkStatuses::title(status(kind)) + QStringLiteral("名单");
}

} // namespace HomeworkRosterKinds
