#pragma once

#include "platform/LocalNotificationContent.h"

#include <QList>
#include <QString>
#include <functional>

// Shows a notification on the desktop and reports what the teacher did with
// it: an action identifier, LocalNotificationCenter::defaultActionIdentifier
// for a click, or dismissActionIdentifier.
class NotificationPresenter {
public:
    using Answer = std::function<void(const QString& actionIdentifier)>;
    // The notification could not be shown after all (the service refused it
    // or did not answer); no answer follows.
    using Failure = std::function<void()>;

    virtual ~NotificationPresenter() = default;
    // Whether the presenter can show anything right now.
    virtual bool isAvailable() const = 0;
    virtual void present(const LocalNotificationContent& content,
                         const QList<LocalNotificationAction>& actions, Answer answer, Failure failed) = 0;
};
