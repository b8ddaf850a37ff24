#pragma once

#include <QList>
#include <QString>

// One of the fifteen modules the widget can show.
struct OstrelWidgetModuleDef {
    QString id;
    QString title;

    // In the order of the snapshot's lines and of the default preferences.
    static const QList<OstrelWidgetModuleDef>& catalog();
};
