#include "storage/StudentShownName.h"

#include "platform/KivoraError.h"
#include "storage/StudentStore.h"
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
    return StudentShownName(StudentStore::shared().list());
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
