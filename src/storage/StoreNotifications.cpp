#include "storage/StoreNotifications.h"

#include "platform/NotificationCenter.h"

namespace StoreNotifications {

void post(const QString& name)
{
    NotificationCenter::shared().post(name);
}

void postClassChangeSequence()
{
    for (const QString* name : {&classDidChange, &studentDataDidChange, &todoDidChange, &timetableDidChange,
                                &seatingDidChange, &mistakeDidChange, &countdownDidChange, &sceneryDidChange,
                                &homeworkDidChange, &swapDidChange, &dutyDidChange, &workLogDidChange,
                                &pointDidChange}) {
        post(*name);
    }
}

} // namespace StoreNotifications
