/*
 * Runs the reminder and calendar updates after to-do writes, at once or, while a Deferral is
 * alive, once at the end.
 */
#include "todos/TodoResyncHooks.h"

TodoResyncHooks& TodoResyncHooks::shared()
{
    static TodoResyncHooks hooks;
    return hooks;
}

void TodoResyncHooks::afterWrite() const
{
    if (deferrals_ > 0) {
        pending_ = true;
        return;
    }
    resync();
}

void TodoResyncHooks::afterDelete(const QString& todoLocalId) const
{
    // Runs even during a deferral; only the re-sync waits.
    if (removeCalendarEvent) {
        removeCalendarEvent(todoLocalId);
    }
    afterWrite();
}

void TodoResyncHooks::resync() const
{
    if (syncReminders) {
        syncReminders();
    }
    if (syncCalendar) {
        syncCalendar();
    }
}

TodoResyncHooks::Deferral::Deferral()
{
    ++shared().deferrals_;
}

TodoResyncHooks::Deferral::~Deferral()
{
    TodoResyncHooks& hooks = shared();
    if (--hooks.deferrals_ == 0 && hooks.pending_) {
        // Cleared first, so a Deferral opened and closed inside the re-sync does not set off
        // another one by itself.
        hooks.pending_ = false;
        hooks.resync();
    }
}
