#include "timetable/TimetableBoardKind.h"

namespace TimetableBoardKinds {

QString rawValue(TimetableBoardKind kind)
{
    switch (kind) {
    case TimetableBoardKind::ClassBoard:
        return QStringLiteral("class");
    case TimetableBoardKind::Personal:
        return QStringLiteral("personal");
    case TimetableBoardKind::Custom:
        break;
    }
    return QStringLiteral("custom");
}

std::optional<TimetableBoardKind> fromRawValue(const QString& raw)
{
    for (const TimetableBoardKind kind :
         {TimetableBoardKind::ClassBoard, TimetableBoardKind::Personal, TimetableBoardKind::Custom}) {
        if (rawValue(kind) == raw) {
            return kind;
        }
    }
    return std::nullopt;
}

QString defaultTitle(TimetableBoardKind kind)
{
    switch (kind) {
    case TimetableBoardKind::ClassBoard:
        return QStringLiteral("班级课表");
    case TimetableBoardKind::Personal:
        return QStringLiteral("个人课表");
    case TimetableBoardKind::Custom:
        break;
    }
    return QStringLiteral("自定义课表");
}

} // namespace TimetableBoardKinds
