/*
 * Converts the widget snapshot to compact JSON and back. Reading is all or nothing: every field
 * must be present as a string and the lines must be an array, though strings may be empty and the
 * ids are not compared with the catalogue.
 */
#include "widget_shared/OstrelWidgetSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray OstrelWidgetSnapshot::toJson() const
{
    QJsonArray list;
    for (const OstrelWidgetLine& line : lines) {
        list.append(QJsonObject{{"id", line.id}, {"title", line.title}, {"subtitle", line.subtitle}});
    }
    return QJsonDocument(QJsonObject{{"updatedAt", updatedAt}, {"className", className}, {"lines", list}})
        .toJson(QJsonDocument::Compact);
}

std::optional<OstrelWidgetSnapshot> OstrelWidgetSnapshot::fromJson(const QByteArray& json)
{
    // Broken JSON or a top-level array gives an empty object here, whose missing fields then fail
    // the check below.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    if (!object.value("updatedAt").isString() || !object.value("className").isString() ||
        !object.value("lines").isArray()) {
        return std::nullopt;
    }
    OstrelWidgetSnapshot snapshot{object.value("updatedAt").toString(), object.value("className").toString(), {}};
    for (const QJsonValue& value : object.value("lines").toArray()) {
        // A value that is no object becomes an empty one and fails on its first key.
        const QJsonObject line = value.toObject();
        for (const char* key : {"id", "title", "subtitle"}) {
            if (!line.value(key).isString()) {
                return std::nullopt;
            }
        }
        snapshot.lines.append({line.value("id").toString(), line.value("title").toString(), line.value("subtitle").toString()});
    }
    return snapshot;
}
