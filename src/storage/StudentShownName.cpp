/*
 * Decides when a student's bare name is ambiguous and what is put beside it. The constructor
 * indexes the roster by id and counts present students per cleaned name; the naming methods then
 * rest on two counts, how many present students bear a name and how many of them are someone else.
 * Former students can be looked up by id but do not enter the counts, so they make no present name
 * ambiguous. An object is a snapshot: roster changes after it is built do not show.
 */
#include "storage/StudentShownName.h"

#include "platform/KivoraError.h"
#include "storage/ClassStore.h"
#include "storage/SQLiteDatabase.h"
#include "storage/SQLiteRow.h"
#include "storage/TextCleanup.h"

#include <algorithm>

StudentShownName::StudentShownName(const QList<StudentListItem>& classStudents,
                                   const QList<StudentListItem>& formerStudents)
{
    for (const StudentListItem& student : formerStudents) {
        formerStudents_.insert(student.localId, student);
    }
    for (const StudentListItem& student : classStudents) {
        students_.insert(student.localId, student);
        const QString name = TextCleanup::compacted(student.name);
        // Blank names are not counted, so students without a name are not taken for namesakes of
        // each other.
        if (!name.isEmpty()) {
            ++nameCounts_[name];
        }
    }
}

namespace {

// Only what the names need: a screen or an export may ask often.
QList<StudentListItem> classStudents(const QString& presence)
{
    // The condition is joined into the SQL as text, so it must stay a fixed literal like those
    // passed below; the class id is bound.
    return SQLiteDatabase::shared().query(
        QStringLiteral("SELECT local_id, name, student_no FROM students WHERE owner_user_id = ? AND ") +
            presence,
        {SQLiteValue::text(ClassStore::shared().requireCurrentClassId())}, [](const SQLiteRow& row) {
            StudentListItem student;
            student.localId = row.text(0);
            student.name = row.text(1);
            student.studentNo = row.text(2);
            return student;
        });
}

} // namespace

StudentShownName StudentShownName::ofCurrentClass()
{
    return StudentShownName(classStudents(QStringLiteral("deleted_at IS NULL")));
}

StudentShownName StudentShownName::ofCurrentClassWithFormer()
{
    return StudentShownName(classStudents(QStringLiteral("deleted_at IS NULL")),
                            classStudents(QStringLiteral("deleted_at IS NOT NULL")));
}

QString StudentShownName::of(const StudentListItem& student) const
{
    return of(student.localId, student.name, student.studentNo);
}

QString StudentShownName::of(const QString& localId, const QString& name, const QString& studentNo) const
{
    // With two present students called 刘洋, each has one namesake and shows her number; a former 刘洋
    // needs just one present bearer.
    return namesakes(localId, name) > 0 ? withNumber(name, studentNo) : name;
}

QString StudentShownName::of(const QString& localId, const QString& nameIfUnknown) const
{
    const std::optional<StudentListItem> found = student(localId);
    return found ? of(*found) : nameIfUnknown;
}

std::optional<StudentListItem> StudentShownName::student(const QString& localId) const
{
    if (const auto present = students_.constFind(localId); present != students_.cend()) {
        return *present;
    }
    if (const auto former = formerStudents_.constFind(localId); former != formerStudents_.cend()) {
        return *former;
    }
    return std::nullopt;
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

QString StudentShownName::ofRecord(const QString& localId, const QString& recordName) const
{
    // A present student, or a gone one whose name no present student bears, takes the second
    // branch; numberMark() judges by the roster's name, not the record's.
    return isGoneNamesake(localId, recordName) ? gone(recordName)
                                               : withNumber(recordName, numberMark(localId));
}

bool StudentShownName::isGoneNamesake(const QString& localId, const QString& name) const
{
    // An empty id links to nobody, so it is not called gone. A former student held by this object
    // still counts as gone.
    return !localId.isEmpty() && !students_.contains(localId) && bearers(name) > 0;
}

QString StudentShownName::presentNameIn(const QString& text) const
{
    const QString compacted = TextCleanup::compacted(text);
    QStringList found;
    for (auto name = nameCounts_.cbegin(); name != nameCounts_.cend(); ++name) {
        if (compacted.contains(name.key())) {
            found.append(name.key());
        }
    }
    // 小明 inside 张小明 is no name of its own.
    const auto inLonger = [&found](const QString& name) {
        return std::any_of(found.cbegin(), found.cend(), [&name](const QString& other) {
            return other.size() > name.size() && other.contains(name);
        });
    };
    found.removeIf(inLonger);
    // Two separate names in one text leave no single answer, so the result is empty rather than a
    // guess.
    return found.size() == 1 ? found.first() : QString();
}

QString StudentShownName::gone(const QString& name)
{
    return name + QStringLiteral("（已删除）");
}

bool StudentShownName::isShared(const QString& name) const
{
    return bearers(name) > 1;
}

QString StudentShownName::numberMark(const QString& localId) const
{
    const std::optional<StudentListItem> found = student(localId);
    if (!found || namesakes(found->localId, found->name) == 0) {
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
    // Reads the whole roster on each call; to name many students, build one object and ask it
    // repeatedly.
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

int StudentShownName::namesakes(const QString& localId, const QString& name) const
{
    // A present student is among the bearers of her own name, so she is taken off; a former one
    // was not counted. With two present bearers, each of them gets 1 and a former namesake gets 2.
    // A present student with a blank name gives -1, which of() treats like 0.
    return bearers(name) - (students_.contains(localId) ? 1 : 0);
}
