#pragma once

#include "widget_shared/OstrelWidgetLayout.h"
#include "widget_shared/OstrelWidgetMode.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct OstrelWidgetModulePref {
    QString id;
    bool visible = false;

    bool operator==(const OstrelWidgetModulePref&) const = default;
};

// How the widget shows the snapshot: mode, layout and the modules in order.
struct OstrelWidgetPrefs {
    OstrelWidgetMode mode = OstrelWidgetMode::Overview;
    OstrelWidgetLayout layout = OstrelWidgetLayout::List;
    QList<OstrelWidgetModulePref> modules;

    // Overview, list, the catalogue with todo, homework, countdown, duty and points shown.
    static OstrelWidgetPrefs defaults();

    // Keeps the first entry of each id in place, then appends the missing
    // catalogue modules hidden; ids outside the catalogue stay where they are.
    void normalize();

    QByteArray toJson() const;
    // None for a document that is not valid preferences ("layout" may be
    // missing or null and reads as list).
    static std::optional<OstrelWidgetPrefs> fromJson(const QByteArray& json);

    bool operator==(const OstrelWidgetPrefs&) const = default;
};
