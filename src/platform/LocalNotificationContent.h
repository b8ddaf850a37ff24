#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// A button a notification of some category offers.
struct LocalNotificationAction {
    QString identifier;
    QString title;
};

// The kind of a notification and the buttons it offers.
struct LocalNotificationCategory {
    QString identifier;
    QList<LocalNotificationAction> actions;
};

// What a notification shows and carries back to its answer.
struct LocalNotificationContent {
    QString title;
    QString body;
    QString categoryIdentifier;
    QVariantMap userInfo;
};
