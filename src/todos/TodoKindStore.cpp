#include "todos/TodoKindStore.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/StoredKindList.h"
#include "todos/TodoKind.h"

#include <QUuid>

namespace {

constexpr quint32 otherColorHex = 0x6B7280;

} // namespace

namespace TodoKindStore {

QList<TodoKindItem> builtIn()
{
    QList<TodoKindItem> items;
    for (const TodoKind kind : TodoKinds::allCases()) {
        items.append({TodoKinds::rawValue(kind), TodoKinds::builtInTitle(kind), TodoKinds::builtInColorHex(kind)});
    }
    return items;
}

const QList<quint32>& palette()
{
    static const QList<quint32> colors{0x2563EB, 0xEA580C, 0x0D9488, 0xD97706, 0xDB2777,
                                       0x7C3AED, 0xDC2626, 0x0284C7, 0x16A34A, 0x64748B};
    return colors;
}

QList<TodoKindItem> all()
{
    const std::optional<QList<TodoKindItem>> stored = StoredKindList::read<TodoKindItem>(storageKey);
    if (!stored || stored->isEmpty()) {
        return builtIn();
    }
    return *stored;
}

TodoKindItem newItem(const QString& title)
{
    // "c_" and 12 lower-case hexadecimal digits.
    const QString id = QStringLiteral("c_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    return {id, title, palette().at(all().size() % palette().size())};
}

std::optional<TodoKindItem> item(const QString& id)
{
    for (const TodoKindItem& kind : all()) {
        if (kind.id == id) {
            return kind;
        }
    }
    return std::nullopt;
}

QString title(const QString& id)
{
    if (const auto kind = item(id)) {
        return kind->title;
    }
    if (const auto builtInKind = TodoKinds::fromRawValue(id)) {
        return TodoKinds::builtInTitle(*builtInKind);
    }
    return TodoKinds::builtInTitle(TodoKind::Other);
}

quint32 tintHex(const QString& id)
{
    if (const auto kind = item(id)) {
        return kind->colorHex;
    }
    if (const auto builtInKind = TodoKinds::fromRawValue(id)) {
        return TodoKinds::builtInColorHex(*builtInKind);
    }
    return otherColorHex;
}

QColor tint(const QString& id)
{
    return QColor::fromRgb(QRgb(tintHex(id) & 0xFFFFFF));
}

QString idForTitle(const QString& title)
{
    for (const TodoKindItem& kind : all()) {
        if (kind.title == title) {
            return kind.id;
        }
    }
    return TodoKinds::rawValue(TodoKind::Other);
}

void save(const QList<TodoKindItem>& items)
{
    QList<TodoKindItem> kept = StoredKindList::cleaned(items);
    if (kept.isEmpty()) {
        kept = builtIn();
    }
    StoredKindList::write(storageKey, kept);
    NotificationCenter::shared().post(didChange);
}

} // namespace TodoKindStore
