#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// How a guardian is related to a student: a built-in code or any other text
// the teacher typed (舅舅), stored as it is.
class GuardianRelation {
public:
    // Trimmed; an empty text becomes "father".
    explicit GuardianRelation(const QString& rawValue);
    // Trimmed; no value for an empty text.
    static std::optional<GuardianRelation> fromRawValue(const QString& rawValue);

    static GuardianRelation father() { return GuardianRelation(QStringLiteral("father")); }
    static GuardianRelation mother() { return GuardianRelation(QStringLiteral("mother")); }
    static GuardianRelation grandfather() { return GuardianRelation(QStringLiteral("grandfather")); }
    static GuardianRelation grandmother() { return GuardianRelation(QStringLiteral("grandmother")); }
    static GuardianRelation maternalGrandfather() { return GuardianRelation(QStringLiteral("maternalGrandfather")); }
    static GuardianRelation maternalGrandmother() { return GuardianRelation(QStringLiteral("maternalGrandmother")); }
    static GuardianRelation other() { return GuardianRelation(QStringLiteral("other")); }
    static QList<GuardianRelation> builtins();

    const QString& rawValue() const { return rawValue_; }

    QJsonValue toJson() const { return QJsonValue(rawValue_); }
    static GuardianRelation fromJson(const QJsonValue& json) { return GuardianRelation(json.toString()); }

    bool operator==(const GuardianRelation& other) const = default;

private:
    QString rawValue_;
};

inline size_t qHash(const GuardianRelation& relation, size_t seed = 0)
{
    return ::qHash(relation.rawValue(), seed);
}
