#pragma once

#include "storage/StoredKindCatalog.h"
#include "todos/TodoKindItem.h"

// The to-do kinds the teacher chooses from, kept as compact JSON under
// "kivora.todo.kinds"; every read decodes the stored value again. Added kinds
// get "c_" and 12 hexadecimal digits as their id.
struct TodoKindStore : StoredKindCatalog<TodoKindStore> {
    static inline const QString storageKey = QStringLiteral("kivora.todo.kinds");
    static inline const QString didChange = QStringLiteral("kivora.todoKindsDidChange");

    // The nine built-in kinds in order.
    static QList<TodoKindItem> builtIn();
    // The colours given to new kinds in turn.
    static const QList<quint32>& palette();
    static QString newId();
    static void saved() {}
};
