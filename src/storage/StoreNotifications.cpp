#include "storage/StoreNotifications.h"

#include "platform/NotificationCenter.h"
#include "storage/SQLiteDatabase.h"

namespace StoreNotifications {

void post(const QString& name)
{
    if (!SQLiteDatabase::shared().deferNotification(name)) {
        NotificationCenter::shared().post(name);
    }
}

void postSelectFeature(const QString& title)
{
    NotificationCenter::shared().post(macSelectFeature, {{selectFeatureObjectKey, title}});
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
