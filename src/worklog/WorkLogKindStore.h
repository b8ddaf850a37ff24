#pragma once

#include "worklog/WorkLogKindItem.h"

#include <QColor>
#include <QList>
#include <QString>

// The teacher's work-log kinds, shared by all classes and kept as compact JSON
// under "kivora.worklog.kinds"; every read decodes the stored value again.
namespace WorkLogKindStore {

inline const QString storageKey = QStringLiteral("kivora.worklog.kinds");
inline const QString didChange = QStringLiteral("kivora.workLogKindsDidChange");

// The eight built-in kinds in order.
QList<WorkLogKindItem> builtIn();
// The ten colours of kinds the teacher adds.
const QList<quint32>& palette();
// The stored list; the built-in one when nothing usable is stored, so never empty.
QList<WorkLogKindItem> all();
// The list's title of that id; else the built-in title of that id; else "其他".
QString title(const QString& id);
// The list's colour; else the built-in colour of that id; else #6B7280.
quint32 tintHex(const QString& id);
QColor tint(const QString& id);
// The id of the first kind titled exactly `title`; else "other".
QString idForTitle(const QString& title);
// Trims ids and titles, drops blank ones and repeated ids (the first wins),
// stores the rest (the built-in list when none is left), then posts
// didChange and "kivora.workLogDidChange".
void save(const QList<WorkLogKindItem>& items);

// A new kind the teacher adds: a fresh "w_" id and the palette colour that
// follows the current list's length.
WorkLogKindItem newItem(const QString& title);

} // namespace WorkLogKindStore
