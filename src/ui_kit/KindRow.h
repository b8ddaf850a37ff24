#pragma once

#include <QString>

class QWidget;

// One row of a kind list (to-do, work-log and attendance kinds): the kind's
// colour dot, its title with "内置" or "自定义" under it, and a disclosure
// chevron. Its labels are named "<prefix>Title" and "<prefix>Detail", the row
// "<prefix>Cell".
namespace KindRow {

QWidget* make(const QString& namePrefix, const QString& title, quint32 colorHex, bool builtIn);

} // namespace KindRow
