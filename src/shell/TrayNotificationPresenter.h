#pragma once

#include "platform/NotificationPresenter.h"

#include <QObject>

class QSystemTrayIcon;

// Notifications as balloon messages of a tray icon, for desktops whose
// notification service does not answer. A click on the message is the
// default action; there is no room for action buttons.
class TrayNotificationPresenter : public QObject, public NotificationPresenter {
    Q_OBJECT
public:
    TrayNotificationPresenter();
    ~TrayNotificationPresenter() override;

    bool isAvailable() const override;
    void present(const LocalNotificationContent& content, const QList<LocalNotificationAction>& actions,
                 Answer answer) override;

private:
    QSystemTrayIcon* tray_ = nullptr;
    Answer lastAnswer_;
};
