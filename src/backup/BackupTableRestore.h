#pragma once

#include "storage/SQLiteValue.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <variant>

class BackupDataFile;

// Writes a package's tables into the database in one transaction with foreign
// keys off: everything lands or nothing does. Rows replace local rows with the
// same primary key only; in a merge, a row that collides with another local
// row on some other unique index (a second student with the same class and
// number) is skipped and counted rather than deleting that row, and so are
// the rows linked to it. Two rows of the package that collide so are refused.
namespace BackupTableRestore {

struct Result {
    qint64 written = 0;
    qint64 skipped = 0;
};

// `lastStep` runs inside the transaction after the rows, so its failure undoes them.
Result restore(BackupDataFile& tables, bool replace, const std::function<void()>& lastStep = {});

QStringList insertOrder(const QStringList& packageTables, const QStringList& localTables);
QStringList deleteOrder(const QStringList& localTables);
// Why a package value cannot be stored in its column: a number no column of
// ours can hold (beyond 64 bits, infinite) or the form refuses, no number
// where the column takes numbers only, no day where the form picks one, a
// text longer than the form takes, nothing where the form requires a value,
// no text (a list, an object, true or false) where the column keeps text, no
// clock time where the form picks one, a key or number an earlier row of the
// package has, or a link to a row that is nowhere.
enum class ValueFault {
    outOfRange,
    notANumber,
    notADate,
    tooLong,
    missing,
    notText,
    notATime,
    duplicate
};
using Binding = std::variant<SQLiteValue, ValueFault>;
// The value bound for one JSON value in a column of that declared type, as
// that type: a column of numbers takes a number, or a text that reads whole
// as one, and nothing else; any other column a text, or a number as its
// text. A list, an object or true/false lands in no column.
Binding bindValue(const QJsonValue& value, const QString& upperType);

} // namespace BackupTableRestore
