#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>

// The class's own names of a catalogue (subjects, exam kinds) by code. Screens
// refresh it on the main thread while imports read it on a background thread,
// so every access is under one lock; the lock is never held while the
// database is queried.
class CustomNameCache {
public:
    // Replaces the whole cache; a later pair with the same code wins.
    void replace(const QList<QPair<QString, QString>>& pairs);
    // Replaces the whole cache with what `load` reads (without the lock); with
    // nothing when reading fails, so a screen still gets the built-in names.
    void reload(const std::function<QList<QPair<QString, QString>>()>& load);
    // Back to the empty, never-loaded state.
    void clear();

    bool isLoaded() const;
    std::optional<QString> name(const QString& code) const;
    // The codes in ascending plain text order.
    QStringList sortedCodes() const;
    QHash<QString, QString> snapshot() const;

private:
    mutable std::mutex mutex_;
    QHash<QString, QString> namesByCode_;
    bool loaded_ = false;
};
