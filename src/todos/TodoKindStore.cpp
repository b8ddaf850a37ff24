#include "todos/TodoKindStore.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/TextCleanup.h"
#include "storage/StoredJson.h"
#include "todos/TodoKind.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

constexpr quint32 otherColorHex = 0x6B7280;

std::optional<TodoKindItem> decodeItem(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto id = StoredJson::string(object, "id");
    const auto title = StoredJson::string(object, "title");
    const auto color = StoredJson::integer(object, "colorHex", 0, 0xFFFFFFFFLL);
    if (!value.isObject() || !id || !title || !color) {
        return std::nullopt;
    }
    return TodoKindItem{*id, *title, quint32(*color)};
}

std::optional<QList<TodoKindItem>> storedItems()
{
    const std::optional<QJsonArray> array = StoredJson::array(TodoKindStore::storageKey);
    if (!array) {
        return std::nullopt;
    }
    QList<TodoKindItem> items;
    for (const QJsonValue& value : *array) {
        const std::optional<TodoKindItem> item = decodeItem(value);
        if (!item) {
            return std::nullopt;
        }
        items.append(*item);
    }
    return items;
}

QList<TodoKindItem> cleaned(const QList<TodoKindItem>& items)
{
    QList<TodoKindItem> kept;
    QSet<QString> ids;
    for (const TodoKindItem& item : items) {
        const auto id = TextCleanup::nonempty(item.id);
        const auto title = TextCleanup::nonempty(item.title);
        if (!id || !title || ids.contains(*id)) {
            continue;
        }
        ids.insert(*id);
        kept.append({*id, *title, item.colorHex});
    }
    return kept;
}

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
    const std::optional<QList<TodoKindItem>> stored = storedItems();
    if (!stored || stored->isEmpty()) {
        return builtIn();
    }
    return *stored;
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
    QList<TodoKindItem> kept = cleaned(items);
    if (kept.isEmpty()) {
        kept = builtIn();
    }
    QJsonArray array;
    for (const TodoKindItem& kind : kept) {
        array.append(QJsonObject{{"id", kind.id}, {"title", kind.title}, {"colorHex", qint64(kind.colorHex)}});
    }
    StoredJson::write(storageKey, array);
    NotificationCenter::shared().post(didChange);
}

} // namespace TodoKindStore
