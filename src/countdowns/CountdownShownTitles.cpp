#include "countdowns/CountdownShownTitles.h"

#include "platform/KivoraError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentShownName.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

namespace CountdownShownTitles {

QHash<QString, QString> of(const QList<CountdownRecord>& records, const QHash<QString, QString>& numbersById)
{
    QHash<QString, int> bearers;
    for (const CountdownRecord& record : records) {
        ++bearers[TextCleanup::compacted(record.title)];
    }
    QHash<QString, QString> titles;
    for (const CountdownRecord& record : records) {
        const QStringList students = LinkedStudentIds::parse(record.studentLocalId);
        const bool shared = bearers.value(TextCleanup::compacted(record.title)) > 1;
        titles.insert(record.localId,
                      shared && students.size() == 1
                          ? StudentShownName::withNumber(record.title, numbersById.value(students.first()))
                          : record.title);
    }
    return titles;
}

QHash<QString, QString> ofCurrentClass(const QList<CountdownRecord>& records)
{
    QHash<QString, QString> numbers;
    try {
        for (const StudentListItem& student : StudentStore::shared().list()) {
            numbers.insert(student.localId, student.studentNo);
        }
    } catch (const KivoraError&) {
        numbers.clear();
    }
    return of(records, numbers);
}

} // namespace CountdownShownTitles
