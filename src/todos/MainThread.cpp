/*
 * Hands work to the thread of the application object, either directly or through its event loop.
 */
#include "todos/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace MainThread {

void run(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    // From another thread this returns before the work has run, so whatever the work captures must
    // live until then.
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void later(std::function<void()> work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        work();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

} // namespace MainThread
