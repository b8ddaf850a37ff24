/*
 * Turns the typed score texts into numbers, finds the texts that stand in the way of saving, and
 * sums up the rest in one line. parsedScores reads the texts afresh on each call, and both checks
 * and the summary build on it, directly or through numbers, so they agree on what counts as blank,
 * readable or unreadable. byScore stands apart: it works only from the scores handed to it.
 */
#include "grades/ScoreEntryDraft.h"

#include "grades/GradeScoreText.h"
#include "storage/ScoreFormat.h"
#include "storage/ScoreRange.h"
#include "storage/StudentListItem.h"
#include "storage/StudentRosterRank.h"
#include "storage/StudentRosterSort.h"

#include <algorithm>

QHash<QString, std::optional<double>> ScoreEntryDraft::parsedScores(const QList<StudentListItem>& students) const
{
    QHash<QString, std::optional<double>> scores;
    for (const StudentListItem& student : students) {
        // A student who never had a text gets an empty one here, so an untouched field, a cleared
        // one and one with only spaces all count as blank.
        const QString typed = texts_.value(student.localId).trimmed();
        if (typed.isEmpty()) {
            scores.insert(student.localId, std::nullopt);
        } else if (const std::optional<double> value = GradeScoreText::number(typed)) {
            scores.insert(student.localId, value);
        }
    }
    return scores;
}

QHash<QString, double> ScoreEntryDraft::numbers(const QList<StudentListItem>& students) const
{
    QHash<QString, double> values;
    const QHash<QString, std::optional<double>> parsed = parsedScores(students);
    for (auto entry = parsed.cbegin(); entry != parsed.cend(); ++entry) {
        if (entry.value()) {
            values.insert(entry.key(), *entry.value());
        }
    }
    return values;
}

std::optional<StudentListItem> ScoreEntryDraft::firstUnreadable(const QList<StudentListItem>& students) const
{
    const QHash<QString, std::optional<double>> parsed = parsedScores(students);
    // The list is walked rather than the hash, whose order is arbitrary, so that "first" means
    // first in the caller's order.
    for (const StudentListItem& student : students) {
        if (!parsed.contains(student.localId)) {
            return student;
        }
    }
    return std::nullopt;
}

std::optional<StudentListItem> ScoreEntryDraft::firstOutOfRange(const QList<StudentListItem>& students,
                                                                double fullScore) const
{
    const QHash<QString, double> values = numbers(students);
    for (const StudentListItem& student : students) {
        const auto value = values.constFind(student.localId);
        // Blank and unreadable texts have no number and pass this check; unreadable ones are
        // reported only by firstUnreadable.
        if (value != values.cend() && !ScoreRange::accepts(*value, fullScore)) {
            return student;
        }
    }
    return std::nullopt;
}

QString ScoreEntryDraft::statText(const QList<StudentListItem>& students) const
{
    const QList<double> values = numbers(students).values();
    const QString total = QString::number(students.size());
    if (values.isEmpty()) {
        return QStringLiteral("已填 0/") + total + QStringLiteral(" 人。空白表示未录入，不写入档案。");
    }
    double sum = 0;
    for (double value : values) {
        sum += value;
    }
    // values is not empty past the early return, so both iterators can be dereferenced and the
    // division below is sound. With 85 and 90 typed among 40 students the sum is 175, the average
    // 87.5 and the count 2/40; an unreadable text adds to the 40 but not to the 2.
    const auto [lowest, highest] = std::minmax_element(values.cbegin(), values.cend());
    const QString dot = QStringLiteral("  ·  ");
    return QStringLiteral("已填 ") + QString::number(values.size()) + QLatin1Char('/') + total + dot +
           QStringLiteral("平均 ") + ScoreFormat::display(sum / values.size()) + dot + QStringLiteral("最高 ") +
           ScoreFormat::display(*highest) + dot + QStringLiteral("最低 ") + ScoreFormat::display(*lowest);
}

QList<StudentListItem> ScoreEntryDraft::byScore(const QList<StudentListItem>& students,
                                                const QHash<QString, double>& scores, QHash<QString, int>& ranks)
{
    const QList<StudentListItem> ordered =
        StudentRosterSort(StudentRosterSort::Case::TotalScore).applied(students, scores);
    // The ranks are worked out on the sorted list with the same scores, so the sort has to come
    // first; whatever ranks held before is replaced.
    ranks = StudentRosterRank::competition(ordered, scores);
    return ordered;
}
