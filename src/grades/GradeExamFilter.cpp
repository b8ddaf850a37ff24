/*
 * Narrows and orders the exam list, and remembers the chosen subject under a key that contains the
 * current class id, so that switching class switches the filter too.
 */
#include "grades/GradeExamFilter.h"

#include "platform/UserDefaults.h"
#include "storage/ClassStore.h"
#include "storage/ScoreExam.h"
#include "storage/StudentNumberOrder.h"

#include <algorithm>

QList<ScoreExam> GradeExamFilter::applied(QList<ScoreExam> exams) const
{
    if (subjectCode) {
        exams.removeIf([this](const ScoreExam& exam) { return exam.subject.code() != *subjectCode; });
    }
    std::stable_sort(exams.begin(), exams.end(), [](const ScoreExam& a, const ScoreExam& b) {
        if (a.examDate != b.examDate) {
            return a.examDate > b.examDate;
        }
        return StudentNumberOrder::compareNumbers(a.title, b.title) < 0;
    });
    return exams;
}

QString GradeExamFilter::key()
{
    return QStringLiteral("kivora.grade.examFilter.subject.") + ClassStore::shared().currentClassId();
}

GradeExamFilter GradeExamFilter::current()
{
    const UserDefaults& defaults = UserDefaults::standard();
    // A missing key means every subject, so it is tested before the value is read.
    if (!defaults.contains(key())) {
        return {};
    }
    return {defaults.string(key())};
}

void GradeExamFilter::setCurrent(const GradeExamFilter& filter)
{
    if (filter.subjectCode) {
        UserDefaults::standard().setValue(key(), *filter.subjectCode);
    } else {
        // Choosing every subject deletes the entry instead of storing an empty code, which
        // current() would return as a filter.
        UserDefaults::standard().remove(key());
    }
}
