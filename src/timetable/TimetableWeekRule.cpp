#include "timetable/TimetableWeekRule.h"

namespace TimetableWeekRules {

QString rawValue(TimetableWeekRule rule)
{
    switch (rule) {
    case TimetableWeekRule::Every:
        return QStringLiteral("every");
    case TimetableWeekRule::Odd:
        return QStringLiteral("odd");
    case TimetableWeekRule::Even:
        return QStringLiteral("even");
    case TimetableWeekRule::Custom:
        break;
    }
    return QStringLiteral("custom");
}

std::optional<TimetableWeekRule> fromRawValue(const QString& raw)
{
    for (const TimetableWeekRule rule : all) {
        if (rawValue(rule) == raw) {
            return rule;
        }
    }
    return std::nullopt;
}

QString title(TimetableWeekRule rule)
{
    switch (rule) {
    case TimetableWeekRule::Every:
        return QStringLiteral("每周");
    case TimetableWeekRule::Odd:
        return QStringLiteral("单周");
    case TimetableWeekRule::Even:
        return QStringLiteral("双周");
    case TimetableWeekRule::Custom:
        break;
    }
    return QStringLiteral("自定义周次");
}

std::optional<TimetableWeekRule> fromTitle(const QString& text)
{
    for (const TimetableWeekRule rule : all) {
        if (title(rule) == text) {
            return rule;
        }
    }
    return std::nullopt;
}

} // namespace TimetableWeekRules
