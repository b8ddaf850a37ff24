/*
 * Keeps a process-wide list of named observers and runs their handlers when a name is posted.
 * Posting copies the matching observers under the mutex and releases it before the calls, so a
 * handler can add, remove or post in turn. A handler runs directly when its context lives on the
 * posting thread, otherwise through that context's event loop. Registrations are told apart by an
 * id that is not reused.
 */
#include "platform/NotificationCenter.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const QString& name, QObject* context, Handler handler)
{
    Q_ASSERT(context);
    std::lock_guard lock(mutex_);
    const quint64 id = nextId_++;
    observers_.push_back({id, name, context, std::make_shared<Handler>(std::move(handler))});
    // Matches by id, because QPointers to the dying context are already null when destroyed() is
    // emitted.
    QObject::connect(context, &QObject::destroyed, [this, id] {
        std::lock_guard inner(mutex_);
        std::erase_if(observers_, [id](const Observer& o) { return o.id == id; });
    });
}

void NotificationCenter::removeObserver(QObject* context, const QString& name)
{
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const Observer& o) {
        return o.context == context && (name.isEmpty() || o.name == name);
    });
}

bool NotificationCenter::isRegistered(quint64 id) const
{
    std::lock_guard lock(mutex_);
    return std::any_of(observers_.begin(), observers_.end(),
                       [id](const Observer& o) { return o.id == id && !o.context.isNull(); });
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo)
{
    std::vector<Observer> targets;
    {
        std::lock_guard lock(mutex_);
        for (const Observer& o : observers_) {
            if (o.name == name && !o.context.isNull()) {
                targets.push_back(o);
            }
        }
    }
    // Each target is checked again before its call: an earlier observer may have
    // destroyed or unregistered a later one while handling this notification.
    for (const Observer& o : targets) {
        if (!isRegistered(o.id)) {
            continue;
        }
        QObject* context = o.context.data();
        if (context->thread() == QThread::currentThread()) {
            (*o.handler)(userInfo);
            continue;
        }
        // The queued call may run long after post() has returned, so the context and its
        // registration are checked again there. The closure shares the handler, which keeps it
        // alive even if the observer's entry has gone.
        QPointer<QObject> guard = context;
        const quint64 id = o.id;
        QMetaObject::invokeMethod(
            context,
            [this, guard, id, handler = o.handler, userInfo] {
                if (guard && isRegistered(id)) {
                    (*handler)(userInfo);
                }
            },
            Qt::QueuedConnection);
    }
}
