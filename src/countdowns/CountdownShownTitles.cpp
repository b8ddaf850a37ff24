#include "countdowns/CountdownShownTitles.h"

#include "platform/KivoraError.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentShownName.h"
#include "storage/TextCleanup.h"

namespace CountdownShownTitles {

namespace {

// `title` with the name in it marked as a student who is gone.
QString withNameGone(const QString& title, const QString& name)
{
    const qsizetype at = title.indexOf(name);
    return at < 0 ? StudentShownName::gone(title)
                  : QString(title).replace(at, name.size(), StudentShownName::gone(name));
}

// The title of a record for one student where the title names her: with her
// number where her name alone does not tell her apart, and with her name
// marked gone where she is gone while a present student bears it. A student
// whose row was removed is known only by the name the title gives her.
QString shownTitle(const CountdownRecord& record, const StudentShownName& names)
{
    const QStringList students = LinkedStudentIds::parse(record.studentLocalId);
    if (students.size() != 1) {
        return record.title;
    }
    const QString id = students.first();
    const std::optional<StudentListItem> student = names.student(id);
    const QString name = TextCleanup::compacted(student ? student->name : names.presentNameIn(record.title));
    if (name.isEmpty() || !TextCleanup::compacted(record.title).contains(name)) {
        return record.title;
    }
    if (names.isGoneNamesake(id, name)) {
        return withNameGone(record.title, name);
    }
    return StudentShownName::withNumber(record.title, names.numberMark(id));
}

} // namespace

QHash<QString, QString> of(const QList<CountdownRecord>& records, const StudentShownName& names)
{
    QHash<QString, QString> titles;
    for (const CountdownRecord& record : records) {
        titles.insert(record.localId, shownTitle(record, names));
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
