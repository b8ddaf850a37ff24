/*
 * Keeps the voice button's mode as a word in the user defaults and posts the notification after
 * the write, so a listener that calls current() in response reads the new mode.
 */
#include "todos/TodoVoiceFabMode.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace TodoVoiceFabModes {

TodoVoiceFabMode current()
{
    return UserDefaults::standard().string(storageKey) == QLatin1String("hold") ? TodoVoiceFabMode::Hold
                                                                              : TodoVoiceFabMode::Tap;
}

void setCurrent(TodoVoiceFabMode mode)
{
    UserDefaults::standard().setValue(storageKey, mode == TodoVoiceFabMode::Hold ? QStringLiteral("hold")
                                                                                 : QStringLiteral("tap"));
    NotificationCenter::shared().post(didChange);
}

} // namespace TodoVoiceFabModes
