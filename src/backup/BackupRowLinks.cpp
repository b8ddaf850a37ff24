/*
 * Decides for each row of one table whether a restore takes it, drops it or reports it as a
 * duplicate. The constructor reads which columns point at other tables. check() then records the
 * row's key, compares those columns with the rows left out so far, and takes left-out students out
 * of the row's values in place. collidesWithPackageRow() relies on the keys that check() recorded,
 * so it knows only the rows already passed through check() on the same object.
 */
#include "backup/BackupRowLinks.h"

#include "storage/LinkedStudentIds.h"
#include "storage/SQLiteRow.h"
#include "storage/StoreDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Two independent hashes of a key: a few dozen bytes for each of a million
// rows, where keeping the keys themselves would take hundreds.
constexpr size_t kFirstSeed = 0x4b6976;
constexpr size_t kSecondSeed = 0x6f7261;

// The value as a text column keeps it.
QString storedText(const SQLiteValue& value)
{
    switch (value.kind()) {
    case SQLiteValue::Kind::Text:
    case SQLiteValue::Kind::ExactText:
        return value.textValue();
    case SQLiteValue::Kind::Int:
        return QString::number(value.intValue());
    case SQLiteValue::Kind::Real:
        // Seventeen digits keep any two different doubles apart as text: 0.1 becomes
        // 0.10000000000000001.
        return QString::number(value.realValue(), 'g', 17);
    case SQLiteValue::Kind::Null:
        break;
    }
    return QString();
}

// Needs values in the same order as columns. Null means the column is absent from the row, which
// differs from a present column holding a Null value; the pointer is good only while values keeps
// its storage.
const SQLiteValue* valueOf(const QStringList& columns, const SQLiteBinds& values, const QString& column)
{
    const qsizetype at = columns.indexOf(column);
    return at < 0 ? nullptr : &values[size_t(at)];
}

// What picks the rows of `table`'s unique index on exactly `columns`: its
// own condition (as "deleted_at IS NULL"), or none for a whole-table index.
std::optional<QString> uniqueIndexCondition(const QString& table, const QStringList& columns)
{
    // SQLite keeps no sql for the indexes it makes itself for UNIQUE and PRIMARY KEY constraints,
    // so those are not found here.
    const auto indexes = db().queryLocked(
        QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {SQLiteValue::text(table)}, [](const SQLiteRow& row) {
            return std::pair{row.text(0), row.text(1)};
        });
    for (const auto& [name, sql] : indexes) {
        // The order of columns counts: an index on (a, b) does not answer for (b, a).
        const QStringList indexColumns =
            db().queryLocked(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                             {SQLiteValue::text(name)}, [](const SQLiteRow& row) { return row.text(0); });
        if (indexColumns == columns) {
            // Everything after the first WHERE is the condition: "... ON t (a) WHERE deleted_at IS
            // NULL" gives "deleted_at IS NULL", and a statement without WHERE gives an empty
            // string, which callers must tell apart from nullopt.
            return sql.section(QStringLiteral(" WHERE "), 1, -1, QString::SectionCaseInsensitiveSeps);
        }
    }
    return std::nullopt;
}

const QString studentsTable = QStringLiteral("students");

// A list of students without the left-out ones: none when it named none of
// them, an empty list when it named no other.
std::optional<QStringList> listWithout(const QString& stored, const QSet<QString>& students)
{
    const QStringList ids = LinkedStudentIds::parse(stored);
    QStringList kept = ids;
    kept.removeIf([&](const QString& id) { return students.contains(id); });
    return kept.size() == ids.size() ? std::nullopt : std::optional(kept);
}

// A JSON object keyed by students without the left-out ones; none when it
// keyed none of them, or is no object.
std::optional<QString> objectWithout(const QString& stored, const QSet<QString>& students)
{
    QJsonObject object = QJsonDocument::fromJson(stored.toUtf8()).object();
    const qsizetype before = object.size();
    for (auto it = object.begin(); it != object.end();) {
        it = students.contains(it.key()) ? object.erase(it) : std::next(it);
    }
    // Text that does not parse gives an empty object, so both sizes are 0 and the stored value
    // stays untouched.
    if (object.size() == before) {
        return std::nullopt;
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

BackupRowLinks::BackupRowLinks(const QString& table, QStringList keyColumns, const LeftOut& leftOut)
    : table_(table)
    , keyColumns_(std::move(keyColumns))
    , leftOut_(leftOut)
{
    const auto declared =
        db().queryLocked(QStringLiteral("SELECT \"from\", \"table\" FROM pragma_foreign_key_list(?)"),
                         {SQLiteValue::text(table)}, [](const SQLiteRow& row) {
                             return std::pair{row.text(0), row.text(1)};
                         });
    for (const auto& [column, parent] : declared) {
        // The columns that name a student are all followed below, declared or not.
        if (parent != studentsTable) {
            links_.append({column, parent});
        }
    }
    studentLinks_ = StudentLinkColumns::of(table);
}

// Joins the key's values with the unit separator, so that ("a", "bc") and ("ab", "c") stay
// different keys. An absent column and a Null both count as empty text. collidesWithPackageRow
// builds its keys in SQL with the same separator, char(31), and the two must stay alike.
QString BackupRowLinks::keyOf(const QStringList& columns, const SQLiteBinds& values) const
{
    QStringList parts;
    for (const QString& column : keyColumns_) {
        const SQLiteValue* value = valueOf(columns, values, column);
        parts.append(value ? storedText(*value) : QString());
    }
    return parts.join(QChar(0x1F));
}

bool BackupRowLinks::sawKey(const QString& key) const
{
    // Both hashes must agree before a key counts as seen.
    return seenKeys_.contains({qHash(key, kFirstSeed), qHash(key, kSecondSeed)});
}

// Looks up the rows in the table that hold the same values in indexColumns, and tells whether one
// of them has a key seen by check(). For an index on (a, b) with key id the query is SELECT "id"
// ... WHERE "a" IS ? AND "b" IS ?, plus the index's condition. A holder whose key was not seen
// does not count.
bool BackupRowLinks::collidesWithPackageRow(const QStringList& indexColumns, const QStringList& columns,
                                            const SQLiteBinds& values) const
{
    const std::optional<QString> condition = uniqueIndexCondition(table_, indexColumns);
    if (!condition) {
        return false;
    }
    QStringList filters;
    SQLiteBinds binds;
    for (const QString& column : indexColumns) {
        const SQLiteValue* value = valueOf(columns, values, column);
        if (!value) {
            return false;
        }
        // Each filter adds one placeholder and one bind together, which keeps them in step.
        filters.append(QStringLiteral("\"%1\" IS ?").arg(column));
        binds.push_back(*value);
    }
    if (!condition->isEmpty()) {
        // The brackets keep an OR inside the condition from loosening the column filters.
        filters.append(QStringLiteral("(%1)").arg(*condition));
    }
    QStringList keys;
    for (const QString& column : keyColumns_) {
        keys.append(QStringLiteral("\"%1\"").arg(column));
    }
    const QStringList holders = db().queryLocked(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3")
                                                     .arg(keys.join(QStringLiteral(" || char(31) || ")),
                                                          table_, filters.join(QStringLiteral(" AND "))),
                                                 binds, [](const SQLiteRow& row) { return row.text(0); });
    return std::any_of(holders.cbegin(), holders.cend(), [this](const QString& key) { return sawKey(key); });
}

// May change values, so the caller must write the row from them after this call. A duplicate
// returns at once, before any value is changed.
BackupRowLinks::Finding BackupRowLinks::check(const QStringList& columns, SQLiteBinds& values)
{
    Finding finding;
    const QString key = keyOf(columns, values);
    // A table without key columns would give every row the same empty key, so it is not tested for
    // duplicates.
    if (!keyColumns_.isEmpty() && sawKey(key)) {
        finding.fault = std::pair{BackupTableRestore::ValueFault::duplicate, keyColumns_.constFirst()};
        return finding;
    }
    seenKeys_.insert({qHash(key, kFirstSeed), qHash(key, kSecondSeed)});
    for (const Link& link : links_) {
        const SQLiteValue* value = valueOf(columns, values, link.column);
        if (!value || value->kind() == SQLiteValue::Kind::Null) {
            continue;
        }
        // A row whose parent the package lacks is restored all the same, as
        // the foreign keys are off while a restore writes; only one whose
        // parent the restore left out goes with it.
        if (leftOut_.value(link.parent).contains(storedText(*value))) {
            finding.leaveOut = true;
        }
    }
    // The call stands first because it also rewrites student lists and objects; behind a true
    // leaveOut the || would skip it.
    finding.leaveOut = followsLeftOutStudents(columns, values) || finding.leaveOut;
    return finding;
}

// Returns true when the row must go: its one student was left out, or its list named left-out
// students alone. With B left out, the list A, B becomes A and the row stays, while a list of B
// alone drops the row.
bool BackupRowLinks::followsLeftOutStudents(const QStringList& columns, SQLiteBinds& values) const
{
    const auto students = leftOut_.constFind(studentsTable);
    if (students == leftOut_.cend() || students->isEmpty()) {
        return false;
    }
    bool goes = false;
    for (const StudentLinkColumns::Column& link : studentLinks_) {
        const qsizetype at = columns.indexOf(link.column);
        if (at < 0 || values[size_t(at)].kind() == SQLiteValue::Kind::Null) {
            continue;
        }
        SQLiteValue& value = values[size_t(at)];
        const QString stored = storedText(value);
        switch (link.holds) {
        case StudentLinkColumns::Holds::oneStudent:
            goes = goes || students->contains(stored);
            break;
        case StudentLinkColumns::Holds::studentList:
            if (const std::optional<QStringList> kept = listWithout(stored, *students)) {
                goes = goes || kept->isEmpty();
                value = SQLiteValue::exactText(LinkedStudentIds::encode(*kept).value_or(QString()));
            }
            break;
        case StudentLinkColumns::Holds::studentKeyedObject:
            // An object only loses its entries for left-out students; even when it ends up empty
            // the row stays.
            if (const std::optional<QString> kept = objectWithout(stored, *students)) {
                value = SQLiteValue::exactText(*kept);
            }
            break;
        }
    }
    return goes;
}
