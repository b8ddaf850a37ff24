#pragma once

#include "platform/NotificationPresenter.h"

#include <QList>

// Records what the notification centre shows and lets the test answer it.
class FakeNotificationPresenter : public NotificationPresenter {
public:
    struct Shown {
        LocalNotificationContent content;
        QList<LocalNotificationAction> actions;
        Answer answer;
    };

    bool isAvailable() const override { return true; }
    void present(const LocalNotificationContent& content, const QList<LocalNotificationAction>& actions,
                 Answer answer) override
    {
        shown.append({content, actions, std::move(answer)});
    }

    QList<Shown> shown;
};
