#include "shell/AlertNotificationPresenter.h"

#include "platform/LocalNotificationCenter.h"
#include "ui_kit/DesktopActivation.h"
#include "ui_kit/SimpleAlert.h"

#include <QApplication>
#include <QDialog>

AlertNotificationPresenter::AlertNotificationPresenter(std::function<QWidget*()> showWindow)
    : showWindow_(std::move(showWindow))
{
}

void AlertNotificationPresenter::present(const LocalNotificationContent& content,
                                         const QList<LocalNotificationAction>& actions, Answer answer,
                                         Failure failed)
{
    Q_UNUSED(failed)
    using Action = SimpleAlert::AlertAction;
    QList<Action> buttons{{QStringLiteral("知道了"), Action::Style::Cancel,
                           [answer] { answer(LocalNotificationCenter::dismissActionIdentifier); }}};
    for (const LocalNotificationAction& action : actions) {
        buttons.append(
            {action.title, Action::Style::Default, [answer, id = action.identifier] { answer(id); }});
    }
    QWidget* window = showWindow_ ? showWindow_() : nullptr;
    QDialog* alert = SimpleAlert::presentChoices(window, content.title, content.body, buttons);
    alert->setObjectName(QStringLiteral("notificationAlert"));
    if (window) {
        QApplication::alert(window);
    }
    QApplication::beep();
    DesktopActivation::activateForOutsideClick(alert, {});
}
