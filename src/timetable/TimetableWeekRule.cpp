/*
 * Looks up week rules by code and by Chinese title, in both directions. Each pair of functions
 * shares one table, so a text and its rule are changed in one place.
 */
#include "timetable/TimetableWeekRule.h"

#include "storage/CaseTable.h"

namespace {

// A new rule needs a row in this table and in the title table below.
constexpr std::pair<TimetableWeekRule, const char*> kWeekRuleCodes[] = {
    {TimetableWeekRule::Every, "every"},
    {TimetableWeekRule::Odd, "odd"},
    {TimetableWeekRule::Even, "even"},
    {TimetableWeekRule::Custom, "custom"}};
constexpr std::pair<TimetableWeekRule, const char*> kWeekRuleTitles[] = {
    {TimetableWeekRule::Every, "每周"},
    {TimetableWeekRule::Odd, "单周"},
    {TimetableWeekRule::Even, "双周"},
    {TimetableWeekRule::Custom, "自定义周次"}};

} // namespace

namespace TimetableWeekRules {

QString rawValue(TimetableWeekRule rule)
{
    return caseText(kWeekRuleCodes, rule);
}

std::optional<TimetableWeekRule> fromRawValue(const QString& raw)
{
    return caseWithText(kWeekRuleCodes, raw);
}

QString title(TimetableWeekRule rule)
{
    return caseText(kWeekRuleTitles, rule);
}

std::optional<TimetableWeekRule> fromTitle(const QString& text)
{
    return caseWithText(kWeekRuleTitles, text);
}

} // namespace TimetableWeekRules
