#pragma once

#include "platform/NotificationPresenter.h"

#include <QHash>
#include <QObject>

// Notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus): the actions become its
// buttons, a click is its "default" action.
class FreedesktopNotificationPresenter : public QObject, public NotificationPresenter {
    Q_OBJECT
public:
    static const QString serviceName;
    static const QString objectPath;

    FreedesktopNotificationPresenter();

    bool isAvailable() const override;
    void present(const LocalNotificationContent& content, const QList<LocalNotificationAction>& actions,
                 Answer answer, Failure failed) override;

private Q_SLOTS:
    void actionInvoked(uint id, const QString& actionKey);
    void notificationClosed(uint id, uint reason);

private:
    void subscribe();

    QHash<uint, Answer> shown_;
    bool subscribed_ = false;
};
