#pragma once

#include "todos/TodoShortcut.h"

#include <QList>
#include <QString>

// The quick-add shortcuts, kept as compact JSON under "kivora.todo.shortcuts".
namespace TodoShortcutStore {

inline const QString storageKey = QStringLiteral("kivora.todo.shortcuts");
inline const QString didChange = QStringLiteral("kivora.todoShortcutsDidChange");

// The eight built-in shortcuts; their ids are made once per run.
const QList<TodoShortcut>& builtIn();
// The stored list, even an empty one; the built-in list when nothing readable is stored.
QList<TodoShortcut> all();
// Stores the whole list in this order, then announces it.
void save(const QList<TodoShortcut>& shortcuts);

} // namespace TodoShortcutStore
