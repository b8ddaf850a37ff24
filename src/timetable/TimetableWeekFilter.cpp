/*
 * Maps the week filters to their text codes and back through a single table, so both directions
 * share the same rows.
 */
#include "timetable/TimetableWeekFilter.h"

#include "storage/CaseTable.h"

namespace {

// A new filter needs a row here and an entry in the header's list.
constexpr std::pair<TimetableWeekFilter, const char*> kWeekFilterCodes[] = {
    {TimetableWeekFilter::Current, "current"},
    {TimetableWeekFilter::All, "all"},
    {TimetableWeekFilter::Odd, "odd"},
    {TimetableWeekFilter::Even, "even"}};

} // namespace

namespace TimetableWeekFilters {

QString rawValue(TimetableWeekFilter filter)
{
    return caseText(kWeekFilterCodes, filter);
}

std::optional<TimetableWeekFilter> fromRawValue(const QString& raw)
{
    return caseWithText(kWeekFilterCodes, raw);
}

} // namespace TimetableWeekFilters
