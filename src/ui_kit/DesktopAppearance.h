#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

// The desktop's colour preference as the desktop portal states it: "color-scheme"
// of "org.freedesktop.appearance", read once through org.freedesktop.portal.Settings
// and followed through its SettingChanged signal. Without a portal on the bus
// there is no preference, and the palette decides.
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    enum class Scheme { NoPreference = 0, Dark = 1, Light = 2 };

    explicit DesktopAppearance(const QDBusConnection& bus, QObject* parent = nullptr);

    // None until the portal has answered.
    std::optional<Scheme> scheme() const { return scheme_; }

    static constexpr const char* service = "org.freedesktop.portal.Desktop";
    static constexpr const char* path = "/org/freedesktop/portal/desktop";
    static constexpr const char* interface = "org.freedesktop.portal.Settings";
    static constexpr const char* appearanceNamespace = "org.freedesktop.appearance";
    static constexpr const char* schemeKey = "color-scheme";

Q_SIGNALS:
    void schemeChanged();

private Q_SLOTS:
    void settingChanged(const QDBusMessage& message);

private:
    void readFinished(QDBusPendingCallWatcher* watcher);
    void adopt(const QVariant& value);

    QDBusConnection bus_;
    std::optional<Scheme> scheme_;
};
