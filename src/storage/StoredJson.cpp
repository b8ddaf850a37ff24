/*
 * Stores JSON arrays in the standard user defaults and picks typed fields out of their objects.
 * The readers give nothing for a value of another type instead of converting it, so a caller can
 * tell a bad entry from a real empty text or zero.
 */
#include "storage/StoredJson.h"

#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <cmath>

namespace StoredJson {

std::optional<QJsonArray> array(const QString& key)
{
    const QVariant value = UserDefaults::standard().value(key);
    const auto type = value.typeId();
    // Checked before toByteArray, which would also turn other types, such as a number, into text.
    if (type != QMetaType::QByteArray && type != QMetaType::QString) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(value.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    return document.array();
}

void write(const QString& key, const QJsonArray& array)
{
    UserDefaults::standard().setValue(key, QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<QString> string(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<qint64> integer(const QJsonObject& object, const char* key, qint64 minimum, qint64 maximum)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // 3.5 fails the floor test. The range is tested before the cast, because converting a double
    // that qint64 can't hold is undefined.
    if (std::floor(number) != number || number < double(minimum) || number > double(maximum)) {
        return std::nullopt;
    }
    return qint64(number);
}

} // namespace StoredJson
