#include "storage/StudentShownName.h"

#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"
#include "storage/TextCleanup.h"

StudentShownName::StudentShownName(const QList<StudentListItem>& classStudents)
{
    for (const StudentListItem& student : classStudents) {
        students_.insert(student.localId, student);
        const QString name = TextCleanup::compacted(student.name);
        if (!name.isEmpty()) {
            ++nameCounts_[name];
        }
    }
}

StudentShownName StudentShownName::ofCurrentClass()
{
    // Only what the names need: a screen or an export may ask often.
    return StudentShownName(SQLiteDatabase::shared().query(
        QStringLiteral("SELECT local_id, name, student_no FROM students WHERE owner_user_id = ? "
                       "AND deleted_at IS NULL"),
        {SQLiteValue::text(ClassStore::shared().requireCurrentClassId())}, [](const SQLiteRow& row) {
            StudentListItem student;
            student.localId = row.text(0);
            student.name = row.text(1);
            student.studentNo = row.text(2);
            return student;
        }));
}

QString StudentShownName::of(const StudentListItem& student) const
{
    return of(student.localId, student.name, student.studentNo);
}

QString StudentShownName::of(const QString& localId, const QString& name, const QString& studentNo) const
{
    const int others = bearers(name) - (students_.contains(localId) ? 1 : 0);
    return others > 0 ? withNumber(name, studentNo) : name;
}

QString StudentShownName::of(const QString& localId, const QString& nameIfUnknown) const
{
    const auto found = students_.constFind(localId);
    return found == students_.cend() ? nameIfUnknown : of(*found);
}

QHash<QString, QString> StudentShownName::namesById() const
{
    QHash<QString, QString> names;
    names.reserve(students_.size());
    for (const StudentListItem& student : students_) {
        names.insert(student.localId, of(student));
    }
    return names;
}

bool StudentShownName::isShared(const QString& name) const
{
    return bearers(name) > 1;
}

QString StudentShownName::numberMark(const QString& localId) const
{
    const auto found = students_.constFind(localId);
    if (found == students_.cend() || !isShared(found->name)) {
        return {};
    }
    return found->studentNo.trimmed();
}

QString StudentShownName::withNumber(const QString& name, const QString& studentNo)
{
    const QString number = studentNo.trimmed();
    return number.isEmpty() ? name : name + QStringLiteral("（") + number + QStringLiteral("）");
}

QString StudentShownName::inCurrentClass(const QString& localId, const QString& name)
{
    try {
        return ofCurrentClass().of(localId, name);
    } catch (const KivoraError&) {
        return name;
    }
}

int StudentShownName::bearers(const QString& name) const
{
    const QString key = TextCleanup::compacted(name);
    return key.isEmpty() ? 0 : nameCounts_.value(key);
}
