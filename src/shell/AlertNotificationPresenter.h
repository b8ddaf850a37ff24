#pragma once

#include "platform/NotificationPresenter.h"

#include <functional>

class QWidget;

// Notifications the program shows itself, where the desktop has no
// notification service (no session bus, no notification daemon) or it
// refused one: the kit's alert over the main window, which comes forward
// (from behind the float ball too), with the notification's buttons beside
// "知道了". Enter and Escape answer "知道了", so a key pressed while typing
// elsewhere does not act on the to-do.
class AlertNotificationPresenter : public NotificationPresenter {
public:
    // `showWindow` shows the window the alert opens over and returns it
    // (nullptr: the alert stands on its own).
    explicit AlertNotificationPresenter(std::function<QWidget*()> showWindow);

    bool isAvailable() const override { return true; }
    void present(const LocalNotificationContent& content, const QList<LocalNotificationAction>& actions,
                 Answer answer, Failure failed) override;

private:
    std::function<QWidget*()> showWindow_;
};
