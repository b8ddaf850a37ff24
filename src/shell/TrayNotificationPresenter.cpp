/*
 * Shows each notification as a tray balloon and keeps the answer callback of the latest one until
 * the balloon is clicked. A new notification replaces the stored callback, so the earlier one is
 * dropped uncalled.
 */
#include "shell/TrayNotificationPresenter.h"

#include "platform/LocalNotificationCenter.h"

#include <QApplication>
#include <QSystemTrayIcon>

TrayNotificationPresenter::TrayNotificationPresenter()
    : tray_(new QSystemTrayIcon(QApplication::windowIcon(), this))
{
    tray_->setToolTip(QStringLiteral("Kivora"));
    connect(tray_, &QSystemTrayIcon::messageClicked, this, [this] {
        if (lastAnswer_) {
            // Emptied before the call: a second click finds nothing to run, and a present() made
            // from inside the callback keeps the answer it stores.
            const Answer answer = std::exchange(lastAnswer_, {});
            answer(LocalNotificationCenter::defaultActionIdentifier);
        }
    });
}

TrayNotificationPresenter::~TrayNotificationPresenter() = default;

bool TrayNotificationPresenter::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayNotificationPresenter::present(const LocalNotificationContent& content,
                                        const QList<LocalNotificationAction>& actions, Answer answer)
{
    Q_UNUSED(actions)
    tray_->show();
    // A balloon shows one message at a time; a click answers the newest.
    lastAnswer_ = std::move(answer);
    tray_->showMessage(content.title, content.body, QApplication::windowIcon());
}
