#include "seating/StudentLookup.h"

StudentLookup::StudentLookup(const QList<StudentListItem>& students,
                             const QList<SheetRowStudents::Sample>& samples)
    : students_(students, samples)
{
}

StudentLookup::Outcome StudentLookup::resolve(const QString& studentNo, const QString& name) const
{
    const RowStudent row = students_.find(studentNo, name);
    switch (row.kind) {
    case RowStudent::Kind::numbered:
    case RowStudent::Kind::named:
        return Outcome::success(row.studentId);
    case RowStudent::Kind::sample:
        return Outcome::failure(RowStudent::sampleReason());
    case RowStudent::Kind::otherStudent:
        return Outcome::failure(row.otherStudentReason());
    case RowStudent::Kind::blank:
        return Outcome::failure(QStringLiteral("未填写学号或姓名"));
    case RowStudent::Kind::guessed:
    case RowStudent::Kind::notFound:
        break;
    }
    if (!row.number.isEmpty()) {
        const QString written = studentNo.trimmed().isEmpty() ? row.number : studentNo.trimmed();
        return Outcome::failure(QStringLiteral("学号「") + written + QStringLiteral("」不在本班学生中"));
    }
    return Outcome::failure(
        QStringLiteral("姓名「") + name.trimmed() +
        (row.namesakes > 1 ? QStringLiteral("」有重名，请改填学号") : QStringLiteral("」不在本班学生中")));
}
