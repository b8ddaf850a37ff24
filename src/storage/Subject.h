#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

// A subject, identified by its code: one of the built-in codes of
// SubjectCatalog, or "c:" followed by the id of one of the class's own subjects.
class Subject {
public:
    // Trimmed; an empty code becomes "other". Stored and encoded codes are read
    // back through this rule.
    explicit Subject(const QString& code);

    static Subject chinese() { return Subject(QStringLiteral("chinese")); }
    static Subject math() { return Subject(QStringLiteral("math")); }
    static Subject english() { return Subject(QStringLiteral("english")); }
    static Subject other() { return Subject(QStringLiteral("other")); }

    const QString& code() const { return code_; }
    bool isCustom() const { return code_.startsWith(QLatin1String("c:")); }

    QJsonValue toJson() const { return QJsonValue(code_); }
    static Subject fromJson(const QJsonValue& json) { return Subject(json.toString()); }

    bool operator==(const Subject& other) const = default;

private:
    QString code_;
};

inline size_t qHash(const Subject& subject, size_t seed = 0)
{
    return ::qHash(subject.code(), seed);
}
