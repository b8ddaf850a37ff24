/*
 * Looks up a built-in kind's title and colour in the catalogue by its stored code.
 */
#include "todos/TodoKind.h"

#include "todos/TodoKindStore.h"

QString TodoKinds::title(TodoKind kind)
{
    return TodoKindStore::title(rawValue(kind));
}

QColor TodoKinds::tintColor(TodoKind kind)
{
    return TodoKindStore::tint(rawValue(kind));
}
