#pragma once

#include <QList>
#include <QString>
#include <optional>

// In which teaching weeks a lesson takes place.
enum class TimetableWeekRule { Every, Odd, Even, Custom };

namespace TimetableWeekRules {

// "every", "odd", "even", "custom".
QString rawValue(TimetableWeekRule rule);
std::optional<TimetableWeekRule> fromRawValue(const QString& raw);
// "每周", "单周", "双周", "自定义周次".
QString title(TimetableWeekRule rule);
// The rule whose title is `text`; none for any other text.
std::optional<TimetableWeekRule> fromTitle(const QString& text);
inline const QList<TimetableWeekRule> all = {TimetableWeekRule::Every, TimetableWeekRule::Odd,
                                             TimetableWeekRule::Even, TimetableWeekRule::Custom};

} // namespace TimetableWeekRules
