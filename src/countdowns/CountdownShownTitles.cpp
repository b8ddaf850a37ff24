#include "countdowns/CountdownShownTitles.h"

#include "platform/KivoraError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentShownName.h"
#include "storage/TextCleanup.h"

namespace CountdownShownTitles {

namespace {

// The number of the one student the record is for, where its title names her
// and her name alone does not tell her apart; empty otherwise.
QString numberOfNamedStudent(const CountdownRecord& record, const StudentShownName& names)
{
    const QStringList students = LinkedStudentIds::parse(record.studentLocalId);
    if (students.size() != 1) {
        return {};
    }
    const std::optional<StudentListItem> student = names.student(students.first());
    const QString name = student ? TextCleanup::compacted(student->name) : QString();
    if (name.isEmpty() || !TextCleanup::compacted(record.title).contains(name)) {
        return {};
    }
    return names.numberMark(student->localId);
}

} // namespace

QHash<QString, QString> of(const QList<CountdownRecord>& records, const StudentShownName& names)
{
    QHash<QString, QString> titles;
    for (const CountdownRecord& record : records) {
        const QString number = numberOfNamedStudent(record, names);
        titles.insert(record.localId, StudentShownName::withNumber(record.title, number));
    }
    return titles;
}

QHash<QString, QString> ofCurrentClass(const QList<CountdownRecord>& records)
{
    try {
        return of(records, StudentShownName::ofCurrentClassWithFormer());
    } catch (const KivoraError&) {
        return of(records, StudentShownName());
    }
}

} // namespace CountdownShownTitles
