#pragma once

#include "storage/StoredJson.h"
#include "storage/TextCleanup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <optional>

// A teacher's list of kinds (to-do kinds, work-log kinds) kept as one JSON
// array of {"id", "title", "colorHex"} objects in the user defaults. `Item` is
// a plain struct with those three fields (QString, QString, quint32).
namespace StoredKindList {

// The stored list in its order, titles cleaned (TextCleanup::cleanedName) as
// a save would keep them, also when a restored backup wrote the list; none
// when nothing is stored or any entry lacks a key, has a value of the wrong
// type or a colour outside 32 bits.
template <typename Item>
std::optional<QList<Item>> read(const QString& key)
{
    const std::optional<QJsonArray> array = StoredJson::array(key);
    if (!array) {
        return std::nullopt;
    }
    QList<Item> items;
    for (const QJsonValue& value : *array) {
        const QJsonObject object = value.toObject();
        const auto id = StoredJson::string(object, "id");
        const auto title = StoredJson::string(object, "title");
        const auto color = StoredJson::integer(object, "colorHex", 0, 0xFFFFFFFFLL);
        if (!value.isObject() || !id || !title || !color) {
            return std::nullopt;
        }
        items.append(Item{*id, TextCleanup::cleanedName(*title), quint32(*color)});
    }
    return items;
}

// Ids trimmed and titles cleaned (TextCleanup::cleanedName); kinds with a blank id or title, or with the id
// of a kind kept before, dropped (the first one wins).
template <typename Item>
QList<Item> cleaned(const QList<Item>& items)
{
    QList<Item> kept;
    QSet<QString> ids;
    for (const Item& item : items) {
        const auto id = TextCleanup::nonempty(item.id);
        const auto title = TextCleanup::nonempty(TextCleanup::cleanedName(item.title));
        if (!id || !title || ids.contains(*id)) {
            continue;
        }
        ids.insert(*id);
        kept.append(Item{*id, *title, item.colorHex});
    }
    return kept;
}

template <typename Item>
void write(const QString& key, const QList<Item>& items)
{
    QJsonArray array;
    for (const Item& item : items) {
        array.append(QJsonObject{{"id", item.id}, {"title", item.title}, {"colorHex", qint64(item.colorHex)}});
    }
    StoredJson::write(key, array);
}

} // namespace StoredKindList
