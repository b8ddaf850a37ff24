#include "seating/StudentLookup.h"

#include "spreadsheet/SheetTextCleanup.h"
#include "storage/TextCleanup.h"

StudentLookup::StudentLookup(const QList<StudentListItem>& students)
{
    for (const StudentListItem& student : students) {
        numbers_.add(SheetTextCleanup::studentNumber(student.studentNo), student.localId);
        studentsById_.insert(student.localId, student);
        const QString name = TextCleanup::compacted(student.name);
        if (!name.isEmpty()) {
            studentsByName_[name].append(student);
        }
    }
}

StudentLookup::Outcome StudentLookup::resolve(const QString& studentNo, const QString& name) const
{
    const QString number = SheetTextCleanup::studentNumber(studentNo);
    if (!number.isEmpty()) {
        if (const StudentListItem* found = numbered(number)) {
            return Outcome::success(found->localId);
        }
        return Outcome::failure(QStringLiteral("学号「") + studentNo + QStringLiteral("」不在本班学生中"));
    }
    const QString compact = TextCleanup::compacted(name);
    if (compact.isEmpty()) {
        return Outcome::failure(QStringLiteral("未填写学号或姓名"));
    }
    const QList<StudentListItem> named = studentsByName_.value(compact);
    if (named.size() == 1) {
        return Outcome::success(named.first().localId);
    }
    if (named.size() > 1) {
        return Outcome::failure(QStringLiteral("姓名「") + name + QStringLiteral("」有重名，请改填学号"));
    }
    return Outcome::failure(QStringLiteral("姓名「") + name + QStringLiteral("」不在本班学生中"));
}

StudentLookup::Outcome StudentLookup::resolveBesideNumber(const QString& name, const QString& number) const
{
    const StudentListItem* student = numbered(SheetTextCleanup::studentNumber(number));
    if (student != nullptr && TextCleanup::compacted(student->name) == TextCleanup::compacted(name)) {
        return Outcome::success(student->localId);
    }
    return resolve(QString(), name);
}

const StudentListItem* StudentLookup::numbered(const QString& number) const
{
    const std::optional<QString> id = numbers_.find(number);
    if (!id) {
        return nullptr;
    }
    const auto found = studentsById_.constFind(*id);
    return found == studentsById_.constEnd() ? nullptr : &*found;
}
