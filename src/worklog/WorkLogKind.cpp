/*
 * Answers lookups about the built-in kinds from one constant table whose rows tie an enum value to
 * its stored id, title and colour. The accessors read that table and hold no data of their own, so
 * a new kind needs its row here besides its enum value.
 */
#include "worklog/WorkLogKind.h"

#include "storage/CaseTable.h"

#include <array>

namespace {

struct BuiltInKind {
    WorkLogKind value;
    const char* id;
    const char* title;
    quint32 colorHex;
};

constexpr std::array<BuiltInKind, 8> builtInKinds{{
    {WorkLogKind::HomeVisit, "homeVisit", "家访/约谈", 0x0D9488},
    {WorkLogKind::ParentTalk, "parentTalk", "家长沟通", 0x2563EB},
    {WorkLogKind::ClassMeeting, "classMeeting", "主题班会", 0x7C3AED},
    {WorkLogKind::Activity, "activity", "班级活动", 0xEA580C},
    {WorkLogKind::Meeting, "meeting", "教研/会议", 0x4F46E5},
    {WorkLogKind::DutyGuard, "dutyGuard", "值班/护导", 0x0284C7},
    {WorkLogKind::Paperwork, "paperwork", "材料事务", 0x64748B},
    {WorkLogKind::Other, "other", "其他", 0x6B7280},
}};

} // namespace

namespace WorkLogKinds {

const QList<WorkLogKind>& allCases()
{
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid.
    static const QList<WorkLogKind> cases = casesOf(builtInKinds);
    return cases;
}

QString rawValue(WorkLogKind kind)
{
    return QString::fromLatin1(rowOf(builtInKinds, kind).id);
}

std::optional<WorkLogKind> fromRawValue(const QString& id)
{
    return caseWhere(builtInKinds, &BuiltInKind::id, id);
}

QString builtInTitle(WorkLogKind kind)
{
    // Titles hold Chinese text and must be decoded as UTF-8; the ids are plain ASCII, for which
    // Latin-1 is enough.
    return QString::fromUtf8(rowOf(builtInKinds, kind).title);
}

quint32 builtInColorHex(WorkLogKind kind)
{
    return rowOf(builtInKinds, kind).colorHex;
}

} // namespace WorkLogKinds
