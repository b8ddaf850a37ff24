/*
 * Settles whether the microphone may be used, at once when the status is known and otherwise
 * through the question it is given.
 */
#include "platform/DevicePermission.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

void DevicePermission::microphone(Completion completion)
{
    completion(true);
}

void DevicePermission::microphone(PlatformAuthorization status, const Ask& ask, QObject* context,
                                  Completion completion)
{
    switch (status) {
    case PlatformAuthorization::Authorized:
        completion(true);
        return;
    case PlatformAuthorization::Denied:
    case PlatformAuthorization::Restricted:
        completion(false);
        return;
    case PlatformAuthorization::NotDetermined:
        break;
    }
    QPointer<QObject> guard(context);
    ask([guard, completion = std::move(completion)](bool granted) {
        if (!guard) {
            return;
        }
        // Queued, so completion runs from the context's event loop even when the answer comes
        // straight away on the same thread.
        QMetaObject::invokeMethod(
            guard.data(), [completion, granted] { completion(granted); }, Qt::QueuedConnection);
    });
}
