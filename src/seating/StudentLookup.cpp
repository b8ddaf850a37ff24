/*
 * Decides which student a row's number and name stand for, or why they stand for none.
 * SheetRowStudents sorts the row into a kind, and resolve() turns that kind into a success or a
 * failure with its reason.
 */
#include "seating/StudentLookup.h"

#include "spreadsheet/SheetTextCleanup.h"
#include "storage/TextCleanup.h"

StudentLookup::StudentLookup(const QList<StudentListItem>& students,
                             const QList<SheetRowStudents::Sample>& samples)
    : students_(students, samples)
{
}

StudentLookup::Outcome StudentLookup::resolve(const QString& studentNo, const QString& name) const
{
    const RowStudent row = students_.find(studentNo, name);
    const bool numberGiven = !SheetTextCleanup::studentNumber(studentNo).isEmpty();
    switch (row.kind) {
    case RowStudent::Kind::numbered:
    case RowStudent::Kind::named:
        return Outcome::success(row);
    case RowStudent::Kind::guessed:
        // A given number outranks a guess by name: if 99 beside 李明 is only a guess, the row fails
        // with 学号「99」不在本班学生中.
        if (!numberGiven) {
            return Outcome::success(row);
        }
        break;
    case RowStudent::Kind::sample:
        return Outcome::failure(RowStudent::sampleReason());
    case RowStudent::Kind::otherStudent:
        return Outcome::failure(row.otherStudentReason());
    case RowStudent::Kind::blank:
        return Outcome::failure(QStringLiteral("未填写学号或姓名"));
    case RowStudent::Kind::notFound:
        break;
    }
    if (numberGiven) {
        return Outcome::failure(QStringLiteral("学号「") + studentNo.trimmed() +
                                QStringLiteral("」不在本班学生中"));
    }
    // The cell as the teacher wrote it.
    const QString shownName = row.name == TextCleanup::compacted(name) ? name.trimmed() : row.name;
    // Two students sharing the name make namesakes 2, and the text then asks for the number.
    return Outcome::failure(
        QStringLiteral("姓名「") + shownName +
        (row.namesakes > 1 ? QStringLiteral("」有重名，请改填学号") : QStringLiteral("」不在本班学生中")));
}
