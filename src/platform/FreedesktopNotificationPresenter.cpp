/*
 * Shows notifications by asynchronous D-Bus calls and passes the user's choice back to whoever
 * asked. present() subscribes to the service's signals, sends the request and, once the reply
 * brings an id, keeps the answer callback in shown_ under it. A later action signal looks the
 * callback up by that id; an action or a close removes it, so each is called at most once.
 */
#include "platform/FreedesktopNotificationPresenter.h"

#include "platform/LocalNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace {

const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");

// A notification service answers at once; one that does not, within this
// time, is taken as refusing, so the reminder is shown another way still in
// its minute.
constexpr int kNotifyTimeoutMs = 5000;

} // namespace

const QString FreedesktopNotificationPresenter::serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString FreedesktopNotificationPresenter::objectPath = QStringLiteral("/org/freedesktop/Notifications");

FreedesktopNotificationPresenter::FreedesktopNotificationPresenter() = default;

bool FreedesktopNotificationPresenter::isAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        return false;
    }
    QDBusConnectionInterface* names = bus.interface();
    // A running service is enough; failing that, one the bus can start on demand counts too, since
    // the first call would launch it.
    if (names->isServiceRegistered(serviceName).value()) {
        return true;
    }
    const QDBusReply<QStringList> activatable = names->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(serviceName);
}

// Repeated calls are harmless once both signals are connected; until then the next present() tries
// again.
void FreedesktopNotificationPresenter::subscribe()
{
    if (subscribed_) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    subscribed_ = bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                              SLOT(actionInvoked(uint, QString)))
                  && bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                                 SLOT(notificationClosed(uint, uint)));
}

void FreedesktopNotificationPresenter::present(const LocalNotificationContent& content,
                                               const QList<LocalNotificationAction>& actions, Answer answer,
                                               Failure failed)
{
    // Done before the request goes out, so signals about the new notification are already being
    // listened for.
    subscribe();
    // The click on the notification is the "default" action; its label is not shown.
    QStringList actionList{LocalNotificationCenter::defaultActionIdentifier, QString()};
    for (const LocalNotificationAction& action : actions) {
        // The service expects one flat list of key and label in turn, so both must be added
        // together and in this order.
        actionList << action.identifier << action.title;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName,
                                                       QStringLiteral("Notify"));
    // The argument order and types are fixed by the service's interface. The 0 asks for a new
    // notification instead of replacing one, and -1 leaves the display time to the service.
    call << QStringLiteral("Kivora") << uint(0) << QStringLiteral("kivora") << content.title << content.body
         << actionList << QVariantMap{{QStringLiteral("desktop-entry"), QStringLiteral("kivora")}} << int(-1);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kNotifyTimeoutMs), this);
    QPointer<FreedesktopNotificationPresenter> self(this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [self, answer, failed](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                finished->deleteLater();
                // An error reply and a timeout both end here, and the caller learns of it only if
                // it gave a failure callback.
                if (!reply.isValid()) {
                    if (failed) {
                        failed();
                    }
                } else if (self) {
                    self->shown_.insert(reply.value(), answer);
                }
            });
}

// The signal reaches every listener on the bus, including for other programs' notifications, so an
// unknown id is ignored.
void FreedesktopNotificationPresenter::actionInvoked(uint id, const QString& actionKey)
{
    const auto found = shown_.constFind(id);
    if (found == shown_.constEnd()) {
        return;
    }
    // Copied and removed before the call: the callback may present another notification, which
    // changes the hash, and a second action for this id finds nothing.
    const Answer answer = found.value();
    shown_.remove(id);
    answer(actionKey);
}

// Drops the callback unanswered whatever the reason, so closed notifications do not pile up. After
// an action the entry is already gone and this does nothing.
void FreedesktopNotificationPresenter::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason)
    shown_.remove(id);
}
