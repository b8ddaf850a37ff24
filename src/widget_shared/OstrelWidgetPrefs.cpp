/*
 * Builds, repairs and converts the widget preferences. Reading checks only the form of the JSON;
 * duplicate ids and missing modules pass through until normalize() is called, so a caller that
 * needs the full module list runs it after fromJson().
 */
#include "widget_shared/OstrelWidgetPrefs.h"

#include "widget_shared/OstrelWidgetModuleDef.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

OstrelWidgetPrefs OstrelWidgetPrefs::defaults()
{
    static const QSet<QString> shown{"todo", "homework", "countdown", "duty", "points"};
    OstrelWidgetPrefs prefs;
    for (const OstrelWidgetModuleDef& module : OstrelWidgetModuleDef::catalog()) {
        prefs.modules.append({module.id, shown.contains(module.id)});
    }
    return prefs;
}

void OstrelWidgetPrefs::normalize()
{
    QList<OstrelWidgetModulePref> kept;
    QSet<QString> seen;
    for (const OstrelWidgetModulePref& module : modules) {
        if (!seen.contains(module.id)) {
            seen.insert(module.id);
            kept.append(module);
        }
    }
    for (const OstrelWidgetModuleDef& module : OstrelWidgetModuleDef::catalog()) {
        if (!seen.contains(module.id)) {
            kept.append({module.id, false});
        }
    }
    modules = kept;
}

QByteArray OstrelWidgetPrefs::toJson() const
{
    QJsonArray list;
    for (const OstrelWidgetModulePref& module : modules) {
        list.append(QJsonObject{{"id", module.id}, {"visible", module.visible}});
    }
    const QJsonObject object{{"mode", storedCode(mode)}, {"layout", storedCode(layout)}, {"modules", list}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<OstrelWidgetPrefs> OstrelWidgetPrefs::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    OstrelWidgetPrefs prefs;
    const std::optional<OstrelWidgetMode> mode = codeFromJson<OstrelWidgetMode>(object.value("mode"));
    // Unlike the layout, the mode has no fallback: a missing or unknown one refuses the document.
    if (!mode || !object.value("modules").isArray()) {
        return std::nullopt;
    }
    prefs.mode = *mode;
    const QJsonValue layout = object.value("layout");
    // Absent and null leave the List set by the member's initialiser; a present but unknown code
    // is still refused.
    if (!layout.isUndefined() && !layout.isNull()) {
        const std::optional<OstrelWidgetLayout> known = codeFromJson<OstrelWidgetLayout>(layout);
        if (!known) {
            return std::nullopt;
        }
        prefs.layout = *known;
    }
    for (const QJsonValue& value : object.value("modules").toArray()) {
        const QJsonObject module = value.toObject();
        // One malformed entry refuses the whole document, not just that entry.
        if (!value.isObject() || !module.value("id").isString() || !module.value("visible").isBool()) {
            return std::nullopt;
        }
        prefs.modules.append({module.value("id").toString(), module.value("visible").toBool()});
    }
    return prefs;
}
