/*
 * Shows a notification as the program's own card, then asks for attention and beeps. The buttons
 * and the card's dismissal share one `answer` callback, told apart by the identifier they pass.
 */
#include "shell/AlertNotificationPresenter.h"

#include "platform/LocalNotificationCenter.h"
#include "shell/ReminderBanner.h"

#include <QApplication>

AlertNotificationPresenter::AlertNotificationPresenter(std::function<QWidget*()> showWindow)
    : showWindow_(std::move(showWindow))
{
}

void AlertNotificationPresenter::present(const LocalNotificationContent& content,
                                         const QList<LocalNotificationAction>& actions, Answer answer,
                                         Failure failed)
{
    Q_UNUSED(failed)
    QList<ReminderBanner::Button> buttons;
    for (const LocalNotificationAction& action : actions) {
        // The callback and identifier are copied because the button outlives this loop.
        buttons.append({action.title, [answer, id = action.identifier] { answer(id); }});
    }
    // Without a window the card and the beep still come; only the window alert is left out.
    QWidget* window = showWindow_ ? showWindow_() : nullptr;
    ReminderBanner::show(
        window, content.title, content.body,
        [answer] { answer(LocalNotificationCenter::dismissActionIdentifier); }, buttons);
    if (window) {
        QApplication::alert(window);
    }
    QApplication::beep();
}
