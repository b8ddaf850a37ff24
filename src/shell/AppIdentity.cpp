/*
 * Keeps the icon choice in two places: the user defaults remember it between runs, and a property
 * on the application object records what was last set on the windows. An empty string stands for
 * the primary icon in both. applyIcon() changes the two together and then posts a notification,
 * while applyStoredIcon() carries the remembered choice to the windows at start-up.
 */
#include "shell/AppIdentity.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/StoreNotifications.h"

#include <QGuiApplication>

namespace {

const char* const appliedIconProperty = "kivoraAppIconName";

bool desktopShowsWindowIcons()
{
    // Without an application object the answer is no, so applyIcon() refuses before
    // showOnWindows() would use qGuiApp.
    return qGuiApp && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

AppIdentity::SupportCheck& supportCheck()
{
    static AppIdentity::SupportCheck check = desktopShowsWindowIcons;
    return check;
}

QString previewNameFor(const std::optional<QString>& iconName)
{
    for (const AppIdentity::IconOption& option : AppIdentity::icons()) {
        if (option.iconName == iconName) {
            return option.previewImageName;
        }
    }
    // A name outside the table falls back to the first option, so the primary icon must stay first
    // in icons().
    return AppIdentity::icons().first().previewImageName;
}

void storeChoice(const std::optional<QString>& iconName)
{
    UserDefaults::standard().setValue(AppIdentity::storageKey, iconName.value_or(QString()));
}

void showOnWindows(const std::optional<QString>& iconName)
{
    QGuiApplication::setWindowIcon(AppIdentity::previewImage(previewNameFor(iconName)));
    qGuiApp->setProperty(appliedIconProperty, iconName.value_or(QString()));
}

} // namespace

namespace AppIdentity {

const QList<IconOption>& icons()
{
    static const QList<IconOption> options = {
        {std::nullopt, QStringLiteral("加班"), QStringLiteral("AltDefault")},
        {QStringLiteral("AltBrand"), QStringLiteral("班"), QStringLiteral("AltBrand")},
    };
    return options;
}

std::optional<QString> selectedIconName()
{
    const QString stored = UserDefaults::standard().value(storageKey).toString();
    if (stored.isEmpty()) {
        return std::nullopt;
    }
    for (const IconOption& option : icons()) {
        if (option.iconName == stored) {
            return stored;
        }
    }
    storeChoice(std::nullopt);
    return std::nullopt;
}

std::optional<QString> currentIconName()
{
    const QString applied = qGuiApp ? qGuiApp->property(appliedIconProperty).toString() : QString();
    return applied.isEmpty() ? std::nullopt : std::optional<QString>(applied);
}

void applyIcon(const std::optional<QString>& iconName, Completion completion)
{
    // The icon is already showing: the choice is still stored, as the stored value may differ, but
    // the support check is not asked and nothing is posted.
    if (currentIconName() == iconName) {
        storeChoice(iconName);
        if (completion) {
            completion(std::nullopt);
        }
        return;
    }
    const SupportCheck& check = supportCheck();
    if (!check || !check()) {
        if (completion) {
            completion(AppIdentityError(AppIdentityError::Case::Unsupported));
        }
        return;
    }
    showOnWindows(iconName);
    storeChoice(iconName);
    // Posted after the windows and the store have both changed, so an observer that reads either
    // one finds the new choice.
    NotificationCenter::shared().post(StoreNotifications::appIdentityDidChange);
    if (completion) {
        completion(std::nullopt);
    }
}

void applyStoredIcon()
{
    if (qGuiApp) {
        showOnWindows(selectedIconName());
    }
}

QIcon previewImage(const QString& previewImageName)
{
    if (previewImageName == QLatin1String("AltBrand")) {
        return QIcon(QStringLiteral(":/kivora/appicons/AltBrand.svg"));
    }
    return QIcon(QStringLiteral(":/kivora/appicons/AppLaunchIcon.svg"));
}

void setSupportCheck(SupportCheck check)
{
    // An empty function brings the platform check back.
    supportCheck() = check ? std::move(check) : SupportCheck(desktopShowsWindowIcons);
}

} // namespace AppIdentity
