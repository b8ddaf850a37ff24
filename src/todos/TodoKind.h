#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The nine built-in to-do kinds, in the order the kind catalogue lists them.
enum class TodoKind { Prepare, MarkHomework, Collect, NotifyParent, Visit, Meeting, OpenClass, Duty, Other };

namespace TodoKinds {

const QList<TodoKind>& allCases();
// The stored code ("prepare", "markHomework" …).
QString rawValue(TodoKind kind);
// Nothing for any text that is not one of the nine codes.
std::optional<TodoKind> fromRawValue(const QString& code);
QString builtInTitle(TodoKind kind);
quint32 builtInColorHex(TodoKind kind);
// The catalogue's title and colour, so a renamed built-in kind shows as renamed.
QString title(TodoKind kind);
QColor tintColor(TodoKind kind);

} // namespace TodoKinds
