// The roster: counting, listing and searching the current class's students,
// finding one by number, and their birthdays.
#include "storage/ClassStore.h"
#include "storage/RecordColumns.h"
#include "storage/SQLiteLike.h"
#include "storage/StoreDatabase.h"
#include "storage/StudentBirthday.h"
#include "storage/StudentListItem.h"
#include "storage/StudentNumber.h"
#include "storage/StudentRosterSort.h"
#include "storage/StudentRows.h"
#include "storage/StudentStore.h"
#include "storage/TextCleanup.h"

namespace {

// The primary guardian is the live one with the lowest sort order; a
// sub-select picks exactly one, so a student whose guardians share that order
// is still listed once.
const QString rosterSelect =
    QStringLiteral("SELECT ") + StudentRows::listItemTable().selectList() +
    QStringLiteral(" FROM students s "
                   "LEFT JOIN student_guardians g ON g.local_id = ("
                   "  SELECT p.local_id FROM student_guardians p "
                   "  WHERE p.student_local_id = s.local_id AND p.deleted_at IS NULL "
                   "  ORDER BY p.sort_order ASC, p.rowid ASC LIMIT 1) "
                   "WHERE s.owner_user_id = ? AND s.deleted_at IS NULL");

// Adds a search over name, number, phone and the guardians' names and phones. The outer brackets
// keep the OR terms together, so the class and deletion conditions still hold for each match.
// EXISTS looks at all live guardians, not just the one shown, and lists a student once even if two
// guardians match. The text holds five placeholders, which list must fill.
QString keywordFilter()
{
    const QString like = QStringLiteral(" LIKE ?") + SQLiteLike::escapeClause();
    return QStringLiteral(" AND (s.name") + like + QStringLiteral(" OR s.student_no") + like +
           QStringLiteral(" OR IFNULL(s.phone, '')") + like +
           QStringLiteral(
               " OR EXISTS (SELECT 1 FROM student_guardians k WHERE k.student_local_id = s.local_id "
               "AND k.deleted_at IS NULL AND (k.name") +
           like + QStringLiteral(" OR k.phone") + like + QStringLiteral(")))");
}

} // namespace

int StudentStore::studentCount()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The count is the first row's only column; value(0) gives 0 if there is no row.
    return static_cast<int>(
        db().query(QStringLiteral(
                       "SELECT COUNT(*) FROM students WHERE owner_user_id = ? AND deleted_at IS NULL"),
                   {SQLiteValue::text(classId)}, mapFirstColumnInt)
            .value(0));
}

QList<StudentListItem> StudentStore::list(const QString& keyword)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QString trimmed = TextCleanup::cleanedName(keyword);
    QString sql = rosterSelect;
    SQLiteBinds binds{SQLiteValue::text(classId)};
    // A keyword that cleans to nothing adds no filter, so the whole class is listed.
    if (!trimmed.isEmpty()) {
        sql += keywordFilter();
        const SQLiteValue pattern = SQLiteValue::text(SQLiteLike::containsPattern(trimmed));
        // One copy of the pattern for each of the five placeholders in keywordFilter, after the
        // class id, which makes six binds in all. A field added to the search needs this number
        // raised as well.
        binds.insert(binds.end(), 5, pattern);
    }
    sql += QStringLiteral(" ORDER BY s.updated_at DESC");
    // The query's order by last change is only what the sort starts from; the list returned is
    // ordered by student number.
    return sortedByStudentNo(db().query(sql, binds, StudentRows::listItemTable()));
}

std::optional<QString> StudentStore::localId(const QString& studentNo)
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    // The number is cleaned the same way as in save, so the input is compared in the form in which
    // numbers are stored.
    const QString cleaned = StudentNumber::cleaned(studentNo);
    // Stops here because an empty number would otherwise match a student stored without one.
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    const QStringList ids =
        db().query(QStringLiteral("SELECT local_id FROM students WHERE owner_user_id = ? AND student_no = ? "
                                  "AND deleted_at IS NULL LIMIT 1"),
                   {SQLiteValue::text(classId), SQLiteValue::text(cleaned)},
                   [](const SQLiteRow& row) { return row.text(0); });
    if (ids.isEmpty() || ids.first().isEmpty()) {
        return std::nullopt;
    }
    return ids.first();
}

// Birthdays are passed on as the stored text, sorted by student name; students without one are
// left out.
QList<StudentBirthday> StudentStore::listBirthdays()
{
    const QString classId = ClassStore::shared().requireCurrentClassId();
    const QList<StudentBirthday> rows = db().query(
        QStringLiteral("SELECT local_id, name, birthday FROM students WHERE owner_user_id = ? "
                       "AND deleted_at IS NULL AND birthday IS NOT NULL AND birthday <> '' ORDER BY name"),
        {SQLiteValue::text(classId)}, [](const SQLiteRow& row) {
            return StudentBirthday{row.text(0), row.text(1), row.text(2)};
        });
    QList<StudentBirthday> result;
    for (const StudentBirthday& row : rows) {
        if (!row.birthday.isEmpty()) {
            result.append(row);
        }
    }
    return result;
}
