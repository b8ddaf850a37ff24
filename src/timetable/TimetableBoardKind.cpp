/*
 * Translates board kinds to and from their stored codes, and to their default titles, by lookup in
 * two fixed tables.
 */
#include "timetable/TimetableBoardKind.h"

#include "storage/CaseTable.h"

namespace {

// rawValue() and fromRawValue() share this table, so a code read back gives the kind it came from.
// Text holding an old code stops matching once the code here changes.
constexpr std::pair<TimetableBoardKind, const char*> kBoardKindCodes[] = {
    {TimetableBoardKind::ClassBoard, "class"},
    {TimetableBoardKind::Personal, "personal"},
    {TimetableBoardKind::Custom, "custom"}};
constexpr std::pair<TimetableBoardKind, const char*> kBoardKindTitles[] = {
    {TimetableBoardKind::ClassBoard, "班级课表"},
    {TimetableBoardKind::Personal, "个人课表"},
    {TimetableBoardKind::Custom, "自定义课表"}};

} // namespace

namespace TimetableBoardKinds {

QString rawValue(TimetableBoardKind kind)
{
    return caseText(kBoardKindCodes, kind);
}

std::optional<TimetableBoardKind> fromRawValue(const QString& raw)
{
    return caseWithText(kBoardKindCodes, raw);
}

QString defaultTitle(TimetableBoardKind kind)
{
    return caseText(kBoardKindTitles, kind);
}

} // namespace TimetableBoardKinds
