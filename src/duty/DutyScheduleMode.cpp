#include "duty/DutyScheduleMode.h"

namespace DutyScheduleModes {

QString code(DutyScheduleMode mode)
{
    switch (mode) {
    case DutyScheduleMode::Weekday:
        return QStringLiteral("weekday");
    case DutyScheduleMode::WithinGroup:
        return QStringLiteral("within_group");
    case DutyScheduleMode::GroupRotate:
        break;
    }
    return QStringLiteral("group_rotate");
}

std::optional<DutyScheduleMode> fromCode(const QString& text)
{
    for (const DutyScheduleMode mode : all) {
        if (code(mode) == text) {
            return mode;
        }
    }
    return std::nullopt;
}

QString title(DutyScheduleMode mode)
{
    switch (mode) {
    case DutyScheduleMode::Weekday:
        return QStringLiteral("按周固定");
    case DutyScheduleMode::WithinGroup:
        return QStringLiteral("组内轮岗");
    case DutyScheduleMode::GroupRotate:
        break;
    }
    return QStringLiteral("整组轮班");
}

} // namespace DutyScheduleModes
