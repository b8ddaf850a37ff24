#pragma once

#include <QString>
#include <functional>

// What every successful to-do write sets off after its change notification:
// the reminders and the calendar events are brought up to date (a deletion
// first removes the to-do's calendar event). Empty hooks do nothing.
struct TodoResyncHooks {
    std::function<void()> syncReminders;
    std::function<void()> syncCalendar;
    std::function<void(const QString& todoLocalId)> removeCalendarEvent;

    static TodoResyncHooks& shared();

    // After a save or a done toggle.
    void afterWrite() const;
    // After a deletion of `todoLocalId`.
    void afterDelete(const QString& todoLocalId) const;

    // While one lives, the re-syncs wait and then run once, when the last one
    // ends, if any write asked for them.
    class Deferral {
    public:
        Deferral();
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;
    };

private:
    void resync() const;
    int deferrals_ = 0;
    mutable bool pending_ = false;
};
