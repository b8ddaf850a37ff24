#pragma once

#include <QList>
#include <QString>
#include <optional>

// Which lessons the grid shows: those of the week shown, all, or those of odd
// or even weeks.
enum class TimetableWeekFilter { Current, All, Odd, Even };

namespace TimetableWeekFilters {

// "current", "all", "odd", "even".
QString rawValue(TimetableWeekFilter filter);
std::optional<TimetableWeekFilter> fromRawValue(const QString& raw);
inline const QList<TimetableWeekFilter> all = {TimetableWeekFilter::Current, TimetableWeekFilter::All,
                                               TimetableWeekFilter::Odd, TimetableWeekFilter::Even};

} // namespace TimetableWeekFilters
