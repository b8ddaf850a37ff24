#pragma once

#include "platform/LocalNotificationRequest.h"
#include "platform/NotificationPresenter.h"
#include "platform/SpeechRecognizer.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// The program's local notifications: pending requests fired by a timer while
// the program runs, shown through the desktop's notification service when it
// answers on the session bus; where there is none, or it refuses one, the
// program shows it itself through the presenter the shell installs.
// The application badge is kept here and sent as the launcher count. Used on
// the main thread only.
class LocalNotificationCenter : public QObject {
    Q_OBJECT
public:
    // A click on the notification itself.
    static const QString defaultActionIdentifier;
    // The notification was closed without an answer.
    static const QString dismissActionIdentifier;

    using ResponseHandler = std::function<void(const LocalNotificationResponse&)>;
    using PresenterFactory = std::function<std::unique_ptr<NotificationPresenter>()>;

    static LocalNotificationCenter& shared();

    void setNotificationCategories(const QList<LocalNotificationCategory>& categories);
    void setResponseHandler(ResponseHandler handler);

    void add(const LocalNotificationRequest& request);
    void removePendingRequests(const QStringList& identifiers);
    QList<LocalNotificationRequest> pendingRequests() const;
    // When the pending request will fire next; nothing when it will not.
    std::optional<QDateTime> nextFireDate(const QString& identifier) const;

    // Shows every request whose time came since the last check (the timer
    // calls it; tests call it after moving the clock). A request that does
    // not repeat leaves the pending list once shown.
    void deliverDueNotifications();
    // Answers a notification shown at `shownAt` as the presenter reports it.
    void respond(const LocalNotificationRequest& request, const QDateTime& shownAt, const QString& actionIdentifier);

    // Permission is always granted on the desktop; tests can refuse it.
    PlatformAuthorization authorizationStatus() const;
    // `completion` gets whether notifications are allowed, on the main thread.
    void requestAuthorization(std::function<void(bool granted)> completion);
    void setAuthorizationForTesting(std::optional<PlatformAuthorization> status);

    int badgeCount() const { return badgeCount_; }
    void setBadgeCount(int count);

    // Stands in for the desktop's notification service (tests); nullptr goes back to it.
    void setPresenterForTesting(NotificationPresenter* presenter);
    // Makes the presenter used when the desktop's notification service is
    // missing or refuses a notification.
    void setFallbackPresenterFactory(PresenterFactory factory);

private:
    struct Pending {
        LocalNotificationRequest request;
        std::optional<QDateTime> nextFire;
    };

    LocalNotificationCenter();

    NotificationPresenter* desktopPresenter();
    NotificationPresenter* fallbackPresenter();
    void present(const LocalNotificationRequest& request);
    void presentThrough(NotificationPresenter* presenter, const LocalNotificationRequest& request,
                        const QList<LocalNotificationAction>& actions, NotificationPresenter::Failure failed);
    void armTimer();

    QList<Pending> pending_;
    QList<LocalNotificationCategory> categories_;
    ResponseHandler responseHandler_;
    QTimer* timer_ = nullptr;
    std::unique_ptr<NotificationPresenter> desktopPresenter_;
    std::unique_ptr<NotificationPresenter> fallbackPresenter_;
    PresenterFactory fallbackFactory_;
    NotificationPresenter* testPresenter_ = nullptr;
    std::optional<PlatformAuthorization> testAuthorization_;
    int badgeCount_ = 0;
};
