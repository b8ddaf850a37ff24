/*
 * Stores the chosen roster order and subject per class and sorts rosters by them. For the point
 * and score orders, metric picks the number for each student, and applied takes that table to sort
 * by. The orders by number, name and update time need no table. Sorting works on a list taken by
 * value, so the caller's own list keeps its order.
 */
#include "storage/StudentRosterSort.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/ScoreFormat.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumberOrder.h"
#include "storage/StudentScoreboard.h"
#include "storage/Subject.h"

#include <algorithm>

namespace {

const QString rosterSortSetting = QStringLiteral("rosterSort");
const QString rosterSortSubjectSetting = QStringLiteral("rosterSortSubject");

// Looks at the number alone. Under the stable sorts below, students with equal numbers keep their
// incoming order, unlike in sortedByStudentNo, which goes on to names.
bool lessByNumber(const StudentListItem& a, const StudentListItem& b)
{
    return StudentNumberOrder::compareNumbers(a.studentNo, b.studentNo) < 0;
}

int compareByName(const StudentListItem& a, const StudentListItem& b)
{
    return StudentNumberOrder::compareNames(a.name, b.name);
}

// Students with a score come first, higher scores before lower; scores that
// read alike (to the hundredth) tie, and ties and the unscored fall back to
// student numbers.
bool lessByScore(const StudentListItem& a, const StudentListItem& b, const QHash<QString, double>& scores)
{
    const auto sa = scores.constFind(a.localId);
    const auto sb = scores.constFind(b.localId);
    const bool hasA = sa != scores.constEnd();
    const bool hasB = sb != scores.constEnd();
    if (hasA && hasB) {
        // Rounding both sides before comparing keeps the ordering consistent, which a tolerance
        // would not. It is the same rounding StudentRosterRank uses, so students who share a rank
        // stand together.
        const double shownA = ScoreFormat::hundredths(*sa);
        const double shownB = ScoreFormat::hundredths(*sb);
        if (shownA != shownB) {
            return shownA > shownB;
        }
    }
    // Exactly one has a score, and that one goes first. A score of 0 therefore still comes before
    // no score.
    if (hasA != hasB) {
        return hasA;
    }
    return lessByNumber(a, b);
}

} // namespace

QString StudentRosterSort::code() const
{
    return storedCode(case_);
}

// Gives nothing for an unknown code, leaving the fallback to the caller.
std::optional<StudentRosterSort> StudentRosterSort::fromCode(const QString& code)
{
    if (auto value = fromStoredCode<Case>(code)) {
        return StudentRosterSort(*value);
    }
    return std::nullopt;
}

QList<StudentRosterSort> StudentRosterSort::allCases()
{
    QList<StudentRosterSort> cases;
    for (Case value : ::allCases<Case>()) {
        cases.append(StudentRosterSort(value));
    }
    return cases;
}

// Reads the current class id on each call, so switching class switches the order and subject that
// the getters and setters below work with.
QString StudentRosterSort::key(const QString& setting)
{
    return QStringLiteral("kivora.student.") + setting + QLatin1Char('.') +
           ClassStore::shared().currentClassId();
}

StudentRosterSort StudentRosterSort::current()
{
    // A stored text that matches no code falls back to the student-number order.
    return fromCode(UserDefaults::standard().string(key(rosterSortSetting))).value_or(Case::StudentNo);
}

void StudentRosterSort::setCurrent(StudentRosterSort sort)
{
    UserDefaults::standard().setValue(key(rosterSortSetting), sort.code());
}

void StudentRosterSort::setCurrentSubject(const Subject& subject)
{
    UserDefaults::standard().setValue(key(rosterSortSubjectSetting), subject.code());
}

// Asks whether the key exists before reading it, so only a class with no stored subject gets
// Chinese as the default.
Subject StudentRosterSort::currentSubject()
{
    const QString subjectKey = key(rosterSortSubjectSetting);
    if (!UserDefaults::standard().contains(subjectKey)) {
        return Subject::chinese();
    }
    return Subject(UserDefaults::standard().string(subjectKey));
}

bool StudentRosterSort::ranks() const
{
    return case_ == Case::Points || case_ == Case::TotalScore || case_ == Case::SubjectScore;
}

// The result goes to applied as its scores. Both follow case_, so a table made for one order must
// not be used with another.
QHash<QString, double> StudentRosterSort::metric(const StudentScoreboard& scoreboard,
                                                 const QHash<QString, qint64>& points) const
{
    switch (case_) {
    case Case::Points: {
        QHash<QString, double> table;
        table.reserve(points.size());
        for (auto it = points.constBegin(); it != points.constEnd(); ++it) {
            table.insert(it.key(), static_cast<double>(it.value()));
        }
        return table;
    }
    case Case::TotalScore:
        return scoreboard.totalByStudent;
    case Case::SubjectScore:
        // Depends on the subject stored for the current class, not only on the arguments. A
        // subject without an entry gives an empty table, and applied then orders everyone by
        // number.
        return scoreboard.latestBySubject.value(currentSubject().code());
    case Case::StudentNo:
    case Case::Name:
    case Case::Updated:
        break;
    }
    return {};
}

QList<StudentListItem> StudentRosterSort::applied(QList<StudentListItem> items,
                                                  const QHash<QString, double>& scores) const
{
    switch (case_) {
    case Case::StudentNo:
        return sortedByStudentNo(std::move(items));
    case Case::Name:
        std::stable_sort(items.begin(), items.end(), [](const StudentListItem& a, const StudentListItem& b) {
            const int byName = compareByName(a, b);
            // Equal names are ordered by student number.
            return byName != 0 ? byName < 0 : lessByNumber(a, b);
        });
        return items;
    case Case::Updated:
        std::stable_sort(items.begin(), items.end(), [](const StudentListItem& a, const StudentListItem& b) {
            // The latest update comes first, and equal times fall back to student numbers.
            return a.updatedAt != b.updatedAt ? a.updatedAt > b.updatedAt : lessByNumber(a, b);
        });
        return items;
    case Case::Points:
    case Case::TotalScore:
    case Case::SubjectScore:
        std::stable_sort(items.begin(), items.end(),
                         [&scores](const StudentListItem& a, const StudentListItem& b) {
                             // The lambda holds scores by reference, which is enough because the
                             // sort finishes before applied returns.
                             return lessByScore(a, b, scores);
                         });
        return items;
    }
    return items;
}

// Names decide between equal numbers, and students alike in both keep their incoming order.
QList<StudentListItem> sortedByStudentNo(QList<StudentListItem> items)
{
    std::stable_sort(items.begin(), items.end(), [](const StudentListItem& a, const StudentListItem& b) {
        return StudentNumberOrder::lessByNumberThenName(a.studentNo, a.name, b.studentNo, b.name);
    });
    return items;
}
