#include "todos/TodoResyncHooks.h"

TodoResyncHooks& TodoResyncHooks::shared()
{
    static TodoResyncHooks hooks;
    return hooks;
}

void TodoResyncHooks::afterWrite() const
{
    if (syncReminders) {
        syncReminders();
    }
    if (syncCalendar) {
        syncCalendar();
    }
}

void TodoResyncHooks::afterDelete(const QString& todoLocalId) const
{
    if (removeCalendarEvent) {
        removeCalendarEvent(todoLocalId);
    }
    afterWrite();
}
