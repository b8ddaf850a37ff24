/*
 * Keeps each preference as a small JSON text in an INI file, written by setValue through encode
 * and read by value through decode. The typed readers all go through value and turn an absent or
 * unsuitable entry into a fallback or an empty result. One QSettings per suite is opened on first
 * access and shared under the suite's mutex until reload drops it.
 */
#include "platform/UserDefaults.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

namespace {

QString encode(const QVariant& value)
{
    // A JSON document holds an array or object at its top level, so the value goes into an array
    // of one: true is stored as [true], an empty list as [[]].
    QJsonArray box;
    box.append(QJsonValue::fromVariant(value));
    return QString::fromUtf8(QJsonDocument(box).toJson(QJsonDocument::Compact));
}

QVariant decode(const QVariant& stored)
{
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8());
    // Text that is not a one-element array counts as no value, so the typed readers treat it like
    // an absent key.
    if (!doc.isArray() || doc.array().size() != 1) {
        return {};
    }
    return doc.array().at(0).toVariant();
}

} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults instance(QStringLiteral("kivora.ini"));
    return instance;
}

UserDefaults& UserDefaults::appGroup()
{
    static UserDefaults instance(QStringLiteral("group.kivora.ostrel.ini"));
    return instance;
}

UserDefaults::UserDefaults(QString fileName)
    : fileName_(std::move(fileName))
{
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath() const
{
    return AppPaths::preferencesDirectory() + QLatin1Char('/') + fileName_;
}

// Call with mutex_ held, and use the reference only while holding it: the first call creates the
// object and reload destroys it. The path is worked out at creation, so a changed preferences
// folder counts only after a reload.
QSettings& UserDefaults::settings() const
{
    if (!settings_) {
        settings_ = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    }
    return *settings_;
}

bool UserDefaults::contains(const QString& key) const
{
    std::lock_guard lock(mutex_);
    return settings().contains(key);
}

QStringList UserDefaults::keys() const
{
    std::lock_guard lock(mutex_);
    return settings().allKeys();
}

QVariant UserDefaults::value(const QString& key) const
{
    std::lock_guard lock(mutex_);
    const QVariant stored = settings().value(key);
    return stored.isValid() ? decode(stored) : QVariant();
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    std::lock_guard lock(mutex_);
    // Storing an invalid QVariant removes the key, so a later read finds it absent.
    if (!value.isValid()) {
        settings().remove(key);
    } else {
        settings().setValue(key, encode(value));
    }
    // The sync comes first because it may create the file whose access is narrowed next.
    settings().sync();
    AppPaths::makeFilePrivate(settings().fileName());
}

void UserDefaults::remove(const QString& key)
{
    std::lock_guard lock(mutex_);
    settings().remove(key);
    settings().sync();
}

QString UserDefaults::string(const QString& key) const
{
    const QVariant v = value(key);
    // No conversion here: a stored number or bool gives an empty string, not its text.
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

bool UserDefaults::boolValue(const QString& key, bool fallback) const
{
    const QVariant v = value(key);
    return v.isValid() ? v.toBool() : fallback;
}

qint64 UserDefaults::integer(const QString& key, qint64 fallback) const
{
    const QVariant v = value(key);
    bool ok = false;
    // The conversion fails for an absent key, which selects the fallback; a stored text such as
    // "12" still reads as 12.
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : fallback;
}

double UserDefaults::doubleValue(const QString& key, double fallback) const
{
    const QVariant v = value(key);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

QStringList UserDefaults::stringList(const QString& key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantList ? v.toStringList() : QStringList();
}

QVariantMap UserDefaults::dictionary(const QString& key) const
{
    const QVariant v = value(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

void UserDefaults::sync()
{
    std::lock_guard lock(mutex_);
    settings().sync();
}

void UserDefaults::reload()
{
    std::lock_guard lock(mutex_);
    // Destroying the QSettings writes any pending change to the old file first.
    settings_.reset();
}

void UserDefaults::reloadAll()
{
    standard().reload();
    appGroup().reload();
}

void UserDefaults::removeLeftoverLocks()
{
    for (const UserDefaults* suite : {&standard(), &appGroup()}) {
        const QFileInfo lock(suite->filePath() + QStringLiteral(".lock"));
        // Only an empty lock is removed; one with content names its holder and is left for Qt to
        // judge.
        if (lock.exists() && lock.size() == 0) {
            QFile::remove(lock.filePath());
        }
    }
}
