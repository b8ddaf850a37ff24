#include "countdowns/CountdownShownTitles.h"

#include "storage/LinkedStudentIds.h"
#include "storage/StudentShownName.h"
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

} // namespace CountdownShownTitles
