#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// Preferences kept as compact JSON text in the user defaults (to-do kinds and
// shortcuts, work-log kinds …), read strictly: a missing key or a value of the
// wrong type makes the whole stored list unreadable, so its reader falls back
// to the built-in list.
namespace StoredJson {

// The array stored under `key`; nothing when absent or not a JSON array.
std::optional<QJsonArray> array(const QString& key);
void write(const QString& key, const QJsonArray& array);

std::optional<QString> string(const QJsonObject& object, const char* key);
// A whole number within [minimum, maximum].
std::optional<qint64> integer(const QJsonObject& object, const char* key, qint64 minimum, qint64 maximum);

} // namespace StoredJson
