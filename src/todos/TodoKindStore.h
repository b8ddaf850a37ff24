#pragma once

#include "storage/StoredKindCatalog.h"
#include "todos/TodoKind.h"
#include "todos/TodoKindItem.h"

// The to-do kinds the teacher chooses from, kept as compact JSON under
// "kivora.todo.kinds"; every read decodes the stored value again. Added kinds
// get "c_" and 12 hexadecimal digits as their id.
struct TodoKindStore : StoredKindCatalog<TodoKindStore> {
    using BuiltIn = TodoKinds;
    static inline const QString storageKey = QStringLiteral("kivora.todo.kinds");
    static inline const QString didChange = QStringLiteral("kivora.todoKindsDidChange");
    static inline const QString idPrefix = QStringLiteral("c_");

    // The colours given to new kinds in turn.
    static const QList<quint32>& palette();
    static void saved() {}
};
