/*
 * Tracks one portal setting over D-Bus from two sources: an asynchronous Read at the start and the
 * SettingChanged signal afterwards. Both end in adopt(), which maps the raw number to a Scheme and
 * emits schemeChanged() only when it differs from the one held. On an unconnected bus nothing is
 * asked and scheme() stays empty.
 */
#include "ui_kit/DesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

// The portal's Read wraps the value in one variant more than SettingChanged does.
QVariant unwrapped(QVariant value)
{
    // A loop handles either depth: 1 wrapped once or twice comes out as 1.
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

} // namespace

DesktopAppearance::DesktopAppearance(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , bus_(bus)
{
    if (!bus_.isConnected()) {
        return;
    }
    // Subscribed before the Read is sent, so a change made while its reply is under way is not
    // missed.
    bus_.connect(QLatin1String(service), QLatin1String(path), QLatin1String(interface),
                 QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                       QLatin1String(interface), QStringLiteral("Read"));
    read << QLatin1String(appearanceNamespace) << QLatin1String(schemeKey);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopAppearance::readFinished);
}

void DesktopAppearance::readFinished(QDBusPendingCallWatcher* watcher)
{
    // Deferred, because the watcher is still emitting finished().
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    // No portal, or one without this setting: the palette keeps deciding.
    if (!reply.isError()) {
        adopt(reply.value().variant());
    }
}

void DesktopAppearance::settingChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    // The signal also reports other settings, so namespace and key are checked before the value is
    // used.
    if (arguments.size() == 3 && arguments[0].toString() == QLatin1String(appearanceNamespace) &&
        arguments[1].toString() == QLatin1String(schemeKey)) {
        adopt(arguments[2]);
    }
}

void DesktopAppearance::adopt(const QVariant& value)
{
    bool ok = false;
    const uint raw = unwrapped(value).toUInt(&ok);
    const Scheme next = !ok        ? Scheme::NoPreference
                        : raw == 1 ? Scheme::Dark
                        : raw == 2 ? Scheme::Light
                                   : Scheme::NoPreference;
    // The first answer counts as a change even when it is NoPreference, as an empty scheme_ equals
    // no Scheme.
    if (scheme_ == next) {
        return;
    }
    scheme_ = next;
    Q_EMIT schemeChanged();
}
