#include "storage/StoreNotifications.h"

#include "platform/NotificationCenter.h"
#include "storage/SQLiteDatabase.h"

namespace StoreNotifications {

void post(const QString& name, const QVariantMap& userInfo)
{
    if (!SQLiteDatabase::shared().deferNotification(name, userInfo)) {
        NotificationCenter::shared().post(name, userInfo);
    }
}

void postStudentDataPart(const QString& part, const QString& studentLocalId)
{
    QVariantMap userInfo{{studentDataPartKey, part}};
    if (!studentLocalId.isEmpty()) {
        userInfo.insert(studentDataStudentKey, studentLocalId);
    }
    post(studentDataDidChange, userInfo);
}

QString changedStudentDataPart(const QVariantMap& userInfo)
{
    return userInfo.value(studentDataPartKey).toString();
}

QString changedStudent(const QVariantMap& userInfo)
{
    return userInfo.value(studentDataStudentKey).toString();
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
