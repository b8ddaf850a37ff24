#pragma once

#include "todos/TodoKindItem.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The to-do kinds the teacher chooses from, kept as compact JSON under
// "kivora.todo.kinds"; every read decodes the stored value again.
namespace TodoKindStore {

inline const QString storageKey = QStringLiteral("kivora.todo.kinds");
inline const QString didChange = QStringLiteral("kivora.todoKindsDidChange");

// The nine built-in kinds in order.
QList<TodoKindItem> builtIn();
// The colours given to new kinds in turn.
const QList<quint32>& palette();
// The stored list; the built-in one when nothing usable is stored, so it is never empty.
QList<TodoKindItem> all();
std::optional<TodoKindItem> item(const QString& id);
// The catalogue's title; else the built-in title of that code; else "其他".
QString title(const QString& id);
// The catalogue's colour; else the built-in colour of that code; else #6B7280.
QColor tint(const QString& id);
quint32 tintHex(const QString& id);
// The id of the first kind titled exactly `title`; else "other".
QString idForTitle(const QString& title);
// Trims ids and titles, drops blank ones and repeated ids (the first wins),
// stores the rest (the built-in list when none is left), then announces it.
void save(const QList<TodoKindItem>& items);

// A new kind the teacher adds: a fresh "c_" id and the palette colour that
// follows the current list's length.
TodoKindItem newItem(const QString& title);

} // namespace TodoKindStore
