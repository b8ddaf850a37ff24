#pragma once

#include "platform/NotificationPresenter.h"

#include <QList>

// Records what the notification centre shows and lets the test answer it; it
// can also stand for a desktop without the service, or one that refuses.
class FakeNotificationPresenter : public NotificationPresenter {
public:
    struct Shown {
        LocalNotificationContent content;
        QList<LocalNotificationAction> actions;
        Answer answer;
    };

    bool isAvailable() const override { return available; }
    void present(const LocalNotificationContent& content, const QList<LocalNotificationAction>& actions,
                 Answer answer, Failure failed) override
    {
        if (refuses) {
            failed();
            return;
        }
        shown.append({content, actions, std::move(answer)});
    }

    QList<Shown> shown;
    bool available = true;
    bool refuses = false;
};
