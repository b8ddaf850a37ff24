#include "timetable/TimetableWeekFilter.h"

namespace TimetableWeekFilters {

QString rawValue(TimetableWeekFilter filter)
{
    switch (filter) {
    case TimetableWeekFilter::Current:
        return QStringLiteral("current");
    case TimetableWeekFilter::All:
        return QStringLiteral("all");
    case TimetableWeekFilter::Odd:
        return QStringLiteral("odd");
    case TimetableWeekFilter::Even:
        break;
    }
    return QStringLiteral("even");
}

std::optional<TimetableWeekFilter> fromRawValue(const QString& raw)
{
    for (const TimetableWeekFilter filter : all) {
        if (rawValue(filter) == raw) {
            return filter;
        }
    }
    return std::nullopt;
}

} // namespace TimetableWeekFilters
