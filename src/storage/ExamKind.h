#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QString>

// The kind of an exam: a built-in code, or "k:" followed by the id of one of
// the class's own kinds.
class ExamKind {
public:
    // Trimmed; an empty code becomes "unit".
    explicit ExamKind(const QString& rawValue);

    static ExamKind quiz() { return ExamKind(QStringLiteral("quiz")); }
    static ExamKind unit() { return ExamKind(QStringLiteral("unit")); }
    static ExamKind monthly() { return ExamKind(QStringLiteral("monthly")); }
    static ExamKind midterm() { return ExamKind(QStringLiteral("midterm")); }
    static ExamKind finalExam() { return ExamKind(QStringLiteral("final")); }
    static ExamKind homework() { return ExamKind(QStringLiteral("homework")); }
    static QList<ExamKind> builtins();

    const QString& rawValue() const { return rawValue_; }

    QJsonValue toJson() const { return QJsonValue(rawValue_); }
    static ExamKind fromJson(const QJsonValue& json) { return ExamKind(json.toString()); }

    bool operator==(const ExamKind& other) const = default;

private:
    QString rawValue_;
};

inline size_t qHash(const ExamKind& kind, size_t seed = 0)
{
    return ::qHash(kind.rawValue(), seed);
}
