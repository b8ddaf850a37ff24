#pragma once

#include "shell/AppIdentityError.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The program's icon: the primary one or the one alternate, shown on every
// window and remembered under "kivora.app.iconName".
namespace AppIdentity {

struct IconOption {
    std::optional<QString> iconName; // none: the primary icon
    QString title;
    QString previewImageName;
};

inline const QString storageKey = QStringLiteral("kivora.app.iconName");

const QList<IconOption>& icons();

// The stored choice; a name outside the table is cleared and reads as none.
std::optional<QString> selectedIconName();
// The icon the application shows now; none for the primary icon.
std::optional<QString> currentIconName();

using Completion = std::function<void(const std::optional<AppIdentityError>& error)>;
// Shows the icon on the application's windows, stores the choice and posts
// "kivora.appIdentityDidChange". Where the desktop ignores window icons
// nothing is stored and the completion gets the Unsupported error.
void applyIcon(const std::optional<QString>& iconName, Completion completion = {});
// Start-up: the desktop does not remember the icon, so show the stored one.
void applyStoredIcon();

// The artwork of an option's preview, or of the icon itself.
QIcon previewImage(const QString& previewImageName);

// Whether this desktop shows the icon a program sets on its windows (not so
// under Wayland). Replaceable so the refusal can be exercised.
using SupportCheck = std::function<bool()>;
void setSupportCheck(SupportCheck check);

} // namespace AppIdentity
