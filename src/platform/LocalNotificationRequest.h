#pragma once

#include "platform/CalendarTrigger.h"
#include "platform/LocalNotificationContent.h"

#include <QString>

// A notification waiting for its trigger; a later request with the same
// identifier replaces it.
struct LocalNotificationRequest {
    QString identifier;
    LocalNotificationContent content;
    CalendarTrigger trigger;
};

// The teacher's answer to a shown notification: a button, a click on the
// notification itself, or its dismissal; `date` is when it was shown.
struct LocalNotificationResponse {
    QString actionIdentifier;
    LocalNotificationRequest request;
    QDateTime date;
};
