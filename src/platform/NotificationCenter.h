#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <vector>

// Named change notifications. post() delivers synchronously to every observer
// registered under the name; an observer lives as long as its context object.
// An observer whose context belongs to another thread than the poster's gets
// the notification through a queued call on its context's thread.
class NotificationCenter {
public:
    using Handler = std::function<void(const QVariantMap& userInfo)>;

    static NotificationCenter& shared();

    void addObserver(const QString& name, QObject* context, Handler handler);
    // Removes the context's observers of `name`, or all of them when name is empty.
    void removeObserver(QObject* context, const QString& name = QString());
    void post(const QString& name, const QVariantMap& userInfo = {});

private:
    struct Observer {
        quint64 id;
        QString name;
        QPointer<QObject> context;
        std::shared_ptr<Handler> handler;
    };

    bool isRegistered(quint64 id) const;

    std::vector<Observer> observers_;
    quint64 nextId_ = 1;
    mutable std::recursive_mutex mutex_;
};
