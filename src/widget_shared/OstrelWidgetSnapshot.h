#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct OstrelWidgetLine {
    QString id;
    QString title;
    QString subtitle;

    bool operator==(const OstrelWidgetLine&) const = default;
};

// What the widget shows: the class, the time of the snapshot ("MM-dd HH:mm")
// and one status line per module, in catalogue order.
struct OstrelWidgetSnapshot {
    QString updatedAt;
    QString className;
    QList<OstrelWidgetLine> lines;

    QByteArray toJson() const;
    static std::optional<OstrelWidgetSnapshot> fromJson(const QByteArray& json);

    bool operator==(const OstrelWidgetSnapshot&) const = default;
};
