/*
 * Translates each schedule mode to a code and a displayed title, and a code back to its mode, by
 * looking it up in two tables.
 */
#include "duty/DutyScheduleMode.h"

#include "storage/CaseTable.h"

namespace {

// Read in both directions, so the codes must differ from one another, and text written with a code
// no longer matches once that code is changed here.
constexpr std::pair<DutyScheduleMode, const char*> kScheduleModeCodes[] = {
    {DutyScheduleMode::GroupRotate, "group_rotate"},
    {DutyScheduleMode::Weekday, "weekday"},
    {DutyScheduleMode::WithinGroup, "within_group"}};
constexpr std::pair<DutyScheduleMode, const char*> kScheduleModeTitles[] = {
    {DutyScheduleMode::GroupRotate, "整组轮班"},
    {DutyScheduleMode::Weekday, "按周固定"},
    {DutyScheduleMode::WithinGroup, "组内轮岗"}};

} // namespace

namespace DutyScheduleModes {

QString code(DutyScheduleMode mode)
{
    return caseText(kScheduleModeCodes, mode);
}

std::optional<DutyScheduleMode> fromCode(const QString& text)
{
    return caseWithText(kScheduleModeCodes, text);
}

QString title(DutyScheduleMode mode)
{
    return caseText(kScheduleModeTitles, mode);
}

} // namespace DutyScheduleModes
