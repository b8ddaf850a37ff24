/*
 * Writes the rows of a package into the local database, either over emptied tables or merged into
 * what is there. restore reads the local schema, orders the tables and calls writeRows for each; a
 * row is then cut down to the columns the local table has, converted, checked, tested for its
 * links and upserted through a prepared statement. The tables share one LeftOut and one Result, so
 * a row left out of one table can take linked rows of later tables with it, which needs parents
 * written before children. A refused value is thrown as an error naming table, row and field.
 */
#include "backup/BackupTableRestore.h"

#include "backup/AppBackupError.h"
#include "backup/BackupDataFile.h"
#include "backup/BackupFormChecks.h"
#include "backup/BackupFormat.h"
#include "backup/BackupRowLinks.h"
#include "backup/BackupTableTitles.h"
#include "storage/SQLitePreparedStatement.h"
#include "storage/StoreDatabase.h"
#include "storage/StoredNames.h"

#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

struct Column {
    QString name;
    // Upper-cased by columnsOf, since typeHas compares with case.
    QString type;
    // Set for each column of a composite key, not just the first.
    bool primaryKey = false;
    // NOT NULL, and no default that stands in for a value the row lacks.
    bool notNull = false;
    bool hasDefault = false;
};

QStringList localTables()
{
    QStringList names = db().query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"), {},
        [](const SQLiteRow& row) { return row.text(0); });
    names.removeIf([](const QString& name) { return !BackupFormat::isPackageTable(name); });
    return names;
}

QList<Column> columnsOf(const QString& table)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QList<Column> columns =
        db().query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), {}, [](const SQLiteRow& row) {
            // table_info gives name, type, NOT NULL flag, default and key position in fields 1 to
            // 5. The position counts from 1 for key columns and is 0 for the others, hence the
            // test for more than 0.
            return Column{row.text(1), row.text(2).toUpper(), row.int64(5) > 0, row.int64(3) != 0,
                          !row.isNull(4)};
        });
    // upsertSql puts column names into the statement unquoted, so only plain identifiers are kept.
    // The rest of the restore does not see a column dropped here, and package values for it are
    // ignored.
    columns.removeIf([&](const Column& column) { return !identifier.match(column.name).hasMatch(); });
    return columns;
}

QStringList sortedPlain(QStringList names)
{
    // Compares by code unit and not by locale, so the order does not depend on the machine's
    // language.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    names.removeDuplicates();
    return names;
}

bool isUniqueCollision(const SQLiteError& error)
{
    // Recognized by SQLite's own message text. ON CONFLICT settles collisions on the primary key,
    // so what arrives here comes from another unique index.
    return error.message().contains(QLatin1String("UNIQUE constraint failed"));
}

// INSERT … ON CONFLICT(primary key) DO UPDATE: the package row wins over the
// local row with its key, and only over that one.
QString upsertSql(const QString& table, const QList<Column>& used)
{
    // For a key id and the columns name and note this gives INSERT INTO "t" (id,name,note) VALUES
    // (?,?,?) ON CONFLICT(id) DO UPDATE SET name=excluded.name,note=excluded.note. Only the
    // columns in used are set, so in a merge a column that the package row lacks keeps its local
    // value.
    QStringList names;
    QStringList keys;
    QStringList updates;
    for (const Column& column : used) {
        names.append(column.name);
        if (column.primaryKey) {
            keys.append(column.name);
        } else {
            updates.append(QStringLiteral("%1=excluded.%1").arg(column.name));
        }
    }
    QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(table, names.join(QLatin1Char(',')),
                           QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    // SQLite accepts the conflict target only if it names the whole key, which missingRequired
    // ensures by refusing a row without a part of it. A row of key columns alone has nothing to
    // update and becomes DO NOTHING; a table without a key gets a plain insert.
    if (!keys.isEmpty()) {
        sql += QStringLiteral(" ON CONFLICT(%1) DO ").arg(keys.join(QLatin1Char(',')));
        sql += updates.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + updates.join(QLatin1Char(','));
    }
    return sql;
}

// The local columns the row fills.
QList<Column> usedColumns(const QList<Column>& local, const QJsonObject& row)
{
    QList<Column> used;
    // Follows the table's order rather than the JSON object's, and drops package fields the table
    // has no column for. The placeholders and the bound values both rely on this order.
    for (const Column& column : local) {
        if (row.contains(column.name)) {
            used.append(column);
        }
    }
    return used;
}

// The positions of the used columns among the table's: rows with the same
// columns share one prepared statement.
QByteArray shapeOf(const QList<Column>& local, const QList<Column>& used)
{
    // Two bytes per column, low byte first, so that positions above 255 stay distinct: columns 0
    // and 2 give the bytes 0, 0, 2, 0, and column 258 gives 2, 1.
    QByteArray shape;
    for (const Column& column : used) {
        for (qsizetype i = 0; i < local.size(); ++i) {
            if (local[i].name == column.name) {
                shape += static_cast<char>(i & 0xFF);
                shape += static_cast<char>(i >> 8);
            }
        }
    }
    return shape;
}

// A name, number or title lands as its store would keep it, so a restored
// 王\u200B芳 is the 王芳 every search and import finds, and a restored number
// meets the unique index in the form the student form checks.
QJsonValue restoredValue(const QString& table, const QString& column, const QJsonValue& value)
{
    return value.isString() ? QJsonValue(StoredNames::cleaned(table, column, value.toString())) : value;
}

AppBackupError refusal(BackupTableRestore::ValueFault fault, const QString& table, qint64 rowNumber,
                       const QString& column)
{
    using Fault = BackupTableRestore::ValueFault;
    // A new ValueFault needs its pair here before anything raises it, because the result of the
    // search is used directly.
    static constexpr std::pair<Fault, AppBackupError::Case> cases[] = {
        {Fault::outOfRange, AppBackupError::Case::NumberOutOfRange},
        {Fault::notANumber, AppBackupError::Case::NotANumber},
        {Fault::notADate, AppBackupError::Case::NotADate},
        {Fault::tooLong, AppBackupError::Case::TextTooLong},
        {Fault::missing, AppBackupError::Case::ValueMissing},
        {Fault::notText, AppBackupError::Case::NotText},
        {Fault::notATime, AppBackupError::Case::NotATime},
        {Fault::duplicate, AppBackupError::Case::DuplicateRow},
    };
    const auto found = std::find_if(std::begin(cases), std::end(cases),
                                    [fault](const auto& entry) { return entry.first == fault; });
    return AppBackupError(found->second, {BackupTableTitles::table(table), QString::number(rowNumber),
                                          BackupTableTitles::field(table, column)});
}

// A value the row lacks where the column takes none and has no default (the
// insert could only fail on it), or a part of its key.
const Column* missingRequired(const QList<Column>& local, const QJsonObject& row)
{
    // Only absence is tested here; a NOT NULL field that is present as null is caught by
    // checkedBinding. A missing key part is refused whatever its default, because the upsert and
    // the link checks both work by the key.
    const auto found = std::find_if(local.cbegin(), local.cend(), [&](const Column& column) {
        return (column.primaryKey || (column.notNull && !column.hasDefault)) && !row.contains(column.name);
    });
    return found == local.cend() ? nullptr : &*found;
}

QStringList keyColumnsOf(const QList<Column>& local)
{
    QStringList keys;
    for (const Column& column : local) {
        if (column.primaryKey) {
            keys.append(column.name);
        }
    }
    return keys;
}

// The columns of the unique index a row failed on, as SQLite names them
// ("UNIQUE constraint failed: students.owner_user_id, students.student_no").
QStringList collidingColumns(const SQLiteError& error)
{
    QStringList columns;
    // From that example, the part after the colon yields owner_user_id and student_no, with the
    // table name cut off at the dot. split returns at least one entry, so the caller can take the
    // last.
    for (const QString& named : error.message().section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
        columns.append(named.trimmed().section(QLatin1Char('.'), -1));
    }
    return columns;
}

BackupTableRestore::Binding checkedBinding(const QString& table, const Column& column, const QJsonObject& row,
                                           const BackupFormChecks& checks)
{
    // Cleaning comes before binding, so the checks below see the text as it will be stored. The
    // first fault found is the one reported: conversion, then a null in a NOT NULL column, then
    // the form checks.
    BackupTableRestore::Binding bound =
        BackupTableRestore::bindValue(restoredValue(table, column.name, row.value(column.name)), column.type);
    const auto* value = std::get_if<SQLiteValue>(&bound);
    if (!value) {
        return bound;
    }
    if (value->kind() == SQLiteValue::Kind::Null && column.notNull) {
        return BackupTableRestore::ValueFault::missing;
    }
    if (const std::optional<BackupTableRestore::ValueFault> fault = checks.fault(column.name, *value, row)) {
        return *fault;
    }
    return bound;
}

// Where one table's rows are written, and what it keeps of them.
struct TableWrite {
    const QString& table;
    const QList<Column>& local;
    bool replace;
    // One set for the whole restore: filled while parent tables are written, consulted for the
    // tables that link to them.
    BackupRowLinks::LeftOut& leftOut;
    BackupTableRestore::Result& result;
};

SQLiteBinds checkedBinds(const TableWrite& write, const QList<Column>& used, const QJsonObject& row,
                         qint64 rowNumber, const BackupFormChecks& checks)
{
    // The binds come out in the order of used, one for each question mark of upsertSql.
    SQLiteBinds binds;
    binds.reserve(used.size());
    for (const Column& column : used) {
        BackupTableRestore::Binding bound = checkedBinding(write.table, column, row, checks);
        if (const auto* fault = std::get_if<BackupTableRestore::ValueFault>(&bound)) {
            throw refusal(*fault, write.table, rowNumber, column.name);
        }
        binds.push_back(std::get<SQLiteValue>(std::move(bound)));
    }
    if (const Column* missing = missingRequired(write.local, row)) {
        throw refusal(BackupTableRestore::ValueFault::missing, write.table, rowNumber, missing->name);
    }
    return binds;
}

// Leaves the row out, with whatever is linked to it.
void leaveOut(const TableWrite& write, const BackupRowLinks& links, const QStringList& names,
              const SQLiteBinds& binds)
{
    // The key is recorded so that rows written later can be recognized as linked to this one.
    // writeRows counted the row as written before testing it, so the count is taken back here: 10
    // rows with 2 left out end as 8 written and 2 skipped.
    write.leftOut[write.table].insert(links.keyOf(names, binds));
    --write.result.written;
    ++write.result.skipped;
}

void writeRows(const TableWrite& write, BackupDataFile& tables)
{
    // One statement for each set of filled columns, kept while this table is written. A thousand
    // rows with the same fields prepare once; a row lacking one field adds a second statement,
    // whose UPDATE leaves that column alone.
    std::map<QByteArray, std::unique_ptr<SQLitePreparedStatement>> statements;
    QStringList columnNames;
    for (const Column& column : write.local) {
        columnNames.append(column.name);
    }
    const QStringList keyColumns = keyColumnsOf(write.local);
    const BackupFormChecks checks(write.table, columnNames, keyColumns);
    // Made once per table and not per row, as it remembers the keys it has seen to find
    // duplicates.
    BackupRowLinks links(write.table, keyColumns, write.leftOut);
    qint64 rowNumber = 0;
    tables.forEachRow(write.table, [&](const QJsonObject& row) {
        // Counts from 1 and includes rows that are left out, so the number in an error is the
        // row's place in the package's table.
        ++rowNumber;
        ++write.result.written;
        const QList<Column> used = usedColumns(write.local, row);
        if (used.isEmpty()) {
            return;
        }
        SQLiteBinds binds = checkedBinds(write, used, row, rowNumber, checks);
        QStringList names;
        for (const Column& column : used) {
            names.append(column.name);
        }
        // Has to come before the statement runs: check can alter binds by taking left-out students
        // from a list, and the altered values are the ones to store.
        const BackupRowLinks::Finding finding = links.check(names, binds);
        if (finding.fault) {
            throw refusal(finding.fault->first, write.table, rowNumber, finding.fault->second);
        }
        if (finding.leaveOut) {
            leaveOut(write, links, names, binds);
            return;
        }
        // A shape not met before gets an empty pointer from the map, and the reference lets the
        // new statement be stored in its place.
        std::unique_ptr<SQLitePreparedStatement>& statement = statements[shapeOf(write.local, used)];
        if (!statement) {
            statement = std::make_unique<SQLitePreparedStatement>(db(), upsertSql(write.table, used));
        }
        try {
            statement->execute(binds);
        } catch (const SQLiteError& error) {
            if (!isUniqueCollision(error)) {
                throw;
            }
            // The last of the index's columns is the one that tells its rows apart.
            const QStringList index = collidingColumns(error);
            // On a replace the tables were emptied first, so the collision is with another row of
            // the package, which contradicts itself and is refused. In a merge it may be with a
            // local row; then the local row stays and this one is left out.
            if (write.replace || links.collidesWithPackageRow(index, names, binds)) {
                throw refusal(BackupTableRestore::ValueFault::duplicate, write.table, rowNumber,
                              index.constLast());
            }
            leaveOut(write, links, names, binds);
        }
    });
}

bool typeHas(const QString& type, std::initializer_list<const char*> parts)
{
    // Finds a part anywhere in the declared type, so INTEGER and BIGINT both match INT, much as
    // SQLite derives a column's affinity.
    return std::any_of(parts.begin(), parts.end(), [&](const char* part) { return type.contains(QLatin1String(part)); });
}

// A NaN would be stored as NULL, an infinity as a number no form takes.
BackupTableRestore::Binding realBinding(double number)
{
    if (std::isnan(number)) {
        return BackupTableRestore::ValueFault::notANumber;
    }
    if (std::isinf(number)) {
        return BackupTableRestore::ValueFault::outOfRange;
    }
    return SQLiteValue::real(number);
}

BackupTableRestore::Binding wholeBinding(const QJsonValue& value)
{
    // bindValue lets a text through only after isIntegerText has accepted it, so for a text an
    // empty result is reported as out of range and not as a malformed number.
    const std::optional<qint64> whole = BackupFormat::intValue(value);
    if (!whole) {
        return BackupTableRestore::ValueFault::outOfRange;
    }
    return SQLiteValue::integer(*whole);
}

} // namespace

namespace BackupTableRestore {

QStringList insertOrder(const QStringList& packageTables, const QStringList& localTables)
{
    // Tables known to BackupFormat come first in its fixed order, the rest by name; those not on
    // both sides are dropped. With the fixed order A, B, C, a package of X, C, A and local tables
    // A, C, X, Y, the result is A, C, X.
    QStringList order;
    for (const QString& name : BackupFormat::insertOrder()) {
        if (packageTables.contains(name) && localTables.contains(name)) {
            order.append(name);
        }
    }
    for (const QString& name : sortedPlain(packageTables)) {
        if (localTables.contains(name) && !order.contains(name)) {
            order.append(name);
        }
    }
    return order;
}

QStringList deleteOrder(const QStringList& localTables)
{
    // Takes in local tables that the package lacks, so a replace empties those too. With the fixed
    // order A, B and local tables A, B, X, the result is B, A, X.
    QStringList order;
    const QStringList& known = BackupFormat::insertOrder();
    for (auto it = known.crbegin(); it != known.crend(); ++it) {
        if (localTables.contains(*it)) {
            order.append(*it);
        }
    }
    for (const QString& name : sortedPlain(localTables)) {
        if (!order.contains(name)) {
            order.append(name);
        }
    }
    return order;
}

Binding bindValue(const QJsonValue& value, const QString& type)
{
    // Expects an upper-case type. A type that is neither real nor integer by these tests, an empty
    // one included, keeps texts as they are.
    const bool real = typeHas(type, {"REAL", "FLOA", "DOUB"});
    const bool integer = typeHas(type, {"INT"}) && !typeHas(type, {"CHAR", "TEXT", "CLOB"});
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return SQLiteValue::null();
    case QJsonValue::Double:
        // Only a REAL column keeps fractions: a number meant for a text column is bound as a whole
        // number as well, and one that intValue refuses is a fault.
        return real ? realBinding(value.toDouble()) : wholeBinding(value);
    case QJsonValue::String: {
        const QString text = value.toString();
        // A numeric column takes a text only if it reads as a number, and then binds the number,
        // so the column does not end up holding digits as text.
        if (integer) {
            return BackupFormat::isIntegerText(text) ? wholeBinding(value) : ValueFault::notANumber;
        }
        if (real) {
            const std::optional<double> number = BackupFormat::numberText(text);
            return number ? realBinding(*number) : ValueFault::notANumber;
        }
        return SQLiteValue::exactText(text);
    }
    // No column of ours keeps a list, an object or true/false: the database
    // writes numbers and texts, and such a value would land as a text the
    // screens cannot read, or true as the number 1.
    case QJsonValue::Bool:
    case QJsonValue::Array:
    case QJsonValue::Object:
        return integer || real ? ValueFault::notANumber : ValueFault::notText;
    }
    return SQLiteValue::null();
}

Result restore(BackupDataFile& tables, bool replace, const std::function<void()>& lastStep)
{
    // The schema is read before the block below opens. The map gets an entry for each local table,
    // and insertOrder returns no others, so the later lookup finds its columns.
    const QStringList local = localTables();
    QMap<QString, QList<Column>> columns;
    for (const QString& table : local) {
        columns.insert(table, columnsOf(table));
    }
    const QStringList order = insertOrder(tables.tables(), local);
    Result result;
    BackupRowLinks::LeftOut leftOut;
    // With foreign keys off, a row can be deleted or written while the rows it refers to are
    // absent; BackupRowLinks decides which linked rows to leave out instead.
    db().withForeignKeysOff([&] {
        if (replace) {
            for (const QString& table : deleteOrder(local)) {
                db().executeLocked(QStringLiteral("DELETE FROM \"%1\"").arg(table));
            }
        }
        for (const QString& table : order) {
            const QList<Column>& tableColumns = columns[table];
            if (!tableColumns.isEmpty()) {
                writeRows({table, tableColumns, replace, leftOut, result}, tables);
            }
        }
        // Runs inside the same block after the last row, so it finds the restored data in place,
        // and an exception from it leaves the block just as a refused row does.
        if (lastStep) {
            lastStep();
        }
    });
    return result;
}

} // namespace BackupTableRestore
