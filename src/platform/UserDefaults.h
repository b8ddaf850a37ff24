#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <mutex>

class QSettings;

// The small preferences store. Each suite is one INI file; values keep their type
// across a restart (a bool stays a bool, an empty list stays a list, nested maps
// and lists survive) because each value is stored as JSON.
class UserDefaults {
public:
    // The standard suite of the application.
    static UserDefaults& standard();
    // The suite shared with the widget extension.
    static UserDefaults& appGroup();

    explicit UserDefaults(QString fileName);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    bool contains(const QString& key) const;
    QStringList keys() const;
    // An invalid QVariant when the key is absent.
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

    QString string(const QString& key) const;
    bool boolValue(const QString& key, bool fallback = false) const;
    qint64 integer(const QString& key, qint64 fallback = 0) const;
    double doubleValue(const QString& key, double fallback = 0.0) const;
    QStringList stringList(const QString& key) const;
    QVariantMap dictionary(const QString& key) const;

    void sync();
    // Drops the loaded file so the next access reads the suite from the current
    // preferences folder (used when KIVORA_HOME changes, as in tests).
    void reload();
    // Reloads both shared suites.
    static void reloadAll();
    // Removes the write locks a run stopped dead while taking them left empty
    // on both suites' files: Qt cannot tell whose an empty lock is and makes
    // every write wait half a minute for it. Only for the one program that
    // holds the data folder.
    static void removeLeftoverLocks();

private:
    QSettings& settings() const;
    QString filePath() const;

    QString fileName_;
    mutable std::unique_ptr<QSettings> settings_;
    mutable std::recursive_mutex mutex_;
};
