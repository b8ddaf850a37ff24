#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct StudentListItem;

// What the teacher has typed on the score entry screen, one text per student,
// and what those texts amount to.
class ScoreEntryDraft {
public:
    bool isEmpty() const { return texts_.isEmpty(); }
    void clear() { texts_.clear(); }
    QString text(const QString& studentLocalId) const { return texts_.value(studentLocalId); }
    void setText(const QString& studentLocalId, const QString& text) { texts_.insert(studentLocalId, text); }

    // Per student: none for a blank text, the number for a readable one; a
    // student whose text cannot be read has no entry.
    QHash<QString, std::optional<double>> parsedScores(const QList<StudentListItem>& students) const;
    // Only the readable numbers.
    QHash<QString, double> numbers(const QList<StudentListItem>& students) const;
    // The first student, in the given order, whose text is neither blank nor a number.
    std::optional<StudentListItem> firstUnreadable(const QList<StudentListItem>& students) const;
    // The first student, in the given order, whose number an exam of
    // `fullScore` refuses (ScoreRange), as the store would refuse it.
    std::optional<StudentListItem> firstOutOfRange(const QList<StudentListItem>& students,
                                                   double fullScore) const;
    // "已填 0/40 人。空白表示未录入，不写入档案。" or "已填 2/40  ·  平均 87.5  ·  最高 90  ·  最低 85".
    QString statText(const QList<StudentListItem>& students) const;

    // Score order: highest first, the students without a score last, ties by
    // student number; `ranks` gets the competition ranks (1, 2, 2, 4).
    static QList<StudentListItem> byScore(const QList<StudentListItem>& students,
                                          const QHash<QString, double>& scores, QHash<QString, int>& ranks);

private:
    QHash<QString, QString> texts_;
};
