/*
 * Sends change notifications through the shared notification center and reads their user info back
 * for observers. Data changes go through post, which first offers them to the shared database to
 * hold during a transaction. A request to open a feature goes straight to the center, since it
 * announces no write.
 */
#include "storage/StoreNotifications.h"

#include "platform/NotificationCenter.h"
#include "storage/SQLiteDatabase.h"

namespace StoreNotifications {

void post(const QString& name, const QVariantMap& userInfo)
{
    // True means the database has taken the notification over, so posting it here as well would
    // deliver it twice.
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

bool rosterMayHaveChanged(const QVariantMap& userInfo)
{
    const QString part = changedStudentDataPart(userInfo);
    // A missing part reads as an empty string, which differs from all three, so an unlabelled
    // change counts as a roster change. So does a new part until it is listed here.
    return part != behaviorNotesPart && part != commentsPart && part != commentBankPart;
}

void observeRosterChanges(QObject* context, const std::function<void()>& then)
{
    // The lambda holds its own copy of `then`, because it runs long after this call has returned.
    NotificationCenter::shared().addObserver(studentDataDidChange, context,
                                             [then](const QVariantMap& userInfo) {
                                                 if (rosterMayHaveChanged(userInfo)) {
                                                     then();
                                                 }
                                             });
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
        // Going through post makes the whole sequence wait for the commit when the class changes
        // inside a transaction.
        post(*name);
    }
}

} // namespace StoreNotifications
