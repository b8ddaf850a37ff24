#pragma once

#include <QList>
#include <QString>
#include <optional>

// The eight built-in work-log kinds, in the order of the built-in list.
enum class WorkLogKind { HomeVisit, ParentTalk, ClassMeeting, Activity, Meeting, DutyGuard, Paperwork, Other };

namespace WorkLogKinds {

const QList<WorkLogKind>& allCases();
// The kind id ("homeVisit", "parentTalk" …).
QString rawValue(WorkLogKind kind);
// Nothing for any text that is not one of the eight ids.
std::optional<WorkLogKind> fromRawValue(const QString& id);
QString builtInTitle(WorkLogKind kind);
quint32 builtInColorHex(WorkLogKind kind);

} // namespace WorkLogKinds
