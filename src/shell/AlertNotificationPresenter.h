#pragma once

#include "platform/NotificationPresenter.h"

#include <functional>

class QWidget;

// Notifications the program shows itself, where the desktop has no
// notification service (no session bus, no notification daemon) or it
// refused one: a reminder card at the foot of the main window, which comes
// back from behind the float ball, with the notification's buttons beside
// "知道了"; reminders that come together share the one card. The card leaves
// the keys where they are, so the teacher typing a score or a note goes on
// typing, and nothing she types answers it by chance.
class AlertNotificationPresenter : public NotificationPresenter {
public:
    // `showWindow` shows the window the card stands in and returns it
    // (nullptr: the card stands on its own).
    explicit AlertNotificationPresenter(std::function<QWidget*()> showWindow);

    bool isAvailable() const override { return true; }
    void present(const LocalNotificationContent& content, const QList<LocalNotificationAction>& actions,
                 Answer answer, Failure failed) override;

private:
    std::function<QWidget*()> showWindow_;
};
