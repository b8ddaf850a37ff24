/*
 * Broadcasts the count as a D-Bus signal on the session bus, which expects no reply; without a
 * connected bus it does nothing.
 */
#include "platform/LauncherBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace LauncherBadge {

void send(int count)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/kivora"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    // A count of 0 or less goes out with count-visible false, which asks the dock to hide the
    // number.
    update << QStringLiteral("application://kivora.desktop")
           << QVariantMap{{QStringLiteral("count"), qint64(count)}, {QStringLiteral("count-visible"), count > 0}};
    bus.send(update);
}

} // namespace LauncherBadge
