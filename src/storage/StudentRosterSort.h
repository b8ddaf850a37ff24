#pragma once

#include "storage/StoredCodes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct StudentListItem;
struct StudentScoreboard;
class Subject;

// The roster order the teacher chose, kept per class in the user defaults.
class StudentRosterSort {
public:
    enum class Case { StudentNo, Name, Updated, Points, TotalScore, SubjectScore };

    constexpr StudentRosterSort(Case value = Case::StudentNo)
        : case_(value)
    {
    }

    Case value() const { return case_; }
    QString code() const;
    static std::optional<StudentRosterSort> fromCode(const QString& code);
    static QList<StudentRosterSort> allCases();
    bool operator==(const StudentRosterSort&) const = default;

    // "kivora.student.<setting>.<current class id>".
    static QString key(const QString& setting);

    static StudentRosterSort current();
    static void setCurrent(StudentRosterSort sort);
    // The subject whose latest scores the subject order uses.
    static Subject currentSubject();
    static void setCurrentSubject(const Subject& subject);

    // The point and score orders rank students; the others only list them.
    bool ranks() const;
    // Student local id -> the number the order ranks by: the points, the total
    // of every subject's latest exam, or the current subject's latest score.
    // Empty in the orders by number, name and update time.
    QHash<QString, double> metric(const StudentScoreboard& scoreboard, const QHash<QString, qint64>& points) const;

    // `scores` maps student local ids to the score the three score orders use.
    QList<StudentListItem> applied(QList<StudentListItem> items, const QHash<QString, double>& scores) const;

private:
    Case case_;
};

// The roster in student-number order (number, then name; stable).
template <> struct StoredCodes<StudentRosterSort::Case> {
    using Case = StudentRosterSort::Case;
    static constexpr std::pair<Case, const char*> table[] = {
        {Case::StudentNo, "studentNo"},   {Case::Name, "name"},
        {Case::Updated, "updated"},       {Case::Points, "points"},
        {Case::TotalScore, "totalScore"}, {Case::SubjectScore, "subjectScore"},
    };
};

QList<StudentListItem> sortedByStudentNo(QList<StudentListItem> items);
