/*
 * Reads the current row of a statement through SQLite's column calls and converts its values to Qt
 * types or JSON. The plain readers turn NULL into a null string or zero, while the optional ones
 * keep it apart. jsonDictionary builds the whole row from columnName and jsonValue.
 */
#include "storage/SQLiteRow.h"

#include <QByteArray>
#include <sqlite3.h>

namespace {

QString columnText(sqlite3_stmt* statement, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!bytes) {
        return QString();
    }
    // The length is asked for after the text, because fetching the text may first convert the
    // value to UTF-8. Using it keeps what follows an embedded U+0000.
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

} // namespace

QString SQLiteRow::text(int column) const
{
    return columnText(statement_, column);
}

std::optional<QString> SQLiteRow::optionalText(int column) const
{
    // The type is checked before the text is fetched, since a conversion can leave the reported
    // type undefined. A null pointer for a non-NULL value, as when memory runs out, also reads as
    // no value.
    if (isNull(column) || !sqlite3_column_text(statement_, column)) {
        return std::nullopt;
    }
    return columnText(statement_, column);
}

qint64 SQLiteRow::int64(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::optional<qint64> SQLiteRow::optionalInt64(int column) const
{
    if (isNull(column)) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement_, column);
}

double SQLiteRow::doubleValue(int column) const
{
    return sqlite3_column_double(statement_, column);
}

bool SQLiteRow::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int SQLiteRow::columnCount() const
{
    return sqlite3_column_count(statement_);
}

QString SQLiteRow::columnName(int column) const
{
    const char* name = sqlite3_column_name(statement_, column);
    return name ? QString::fromUtf8(name) : QStringLiteral("c%1").arg(column);
}

QJsonValue SQLiteRow::jsonValue(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return QJsonValue(static_cast<qint64>(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_TEXT:
        return columnText(statement_, column);
    case SQLITE_BLOB: {
        const int size = sqlite3_column_bytes(statement_, column);
        const void* data = sqlite3_column_blob(statement_, column);
        // An empty blob becomes JSON null, the same as a NULL column.
        if (size > 0 && data) {
            return QString::fromLatin1(QByteArray(static_cast<const char*>(data), size).toBase64());
        }
        return QJsonValue(QJsonValue::Null);
    }
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

QJsonObject SQLiteRow::jsonDictionary() const
{
    QJsonObject result;
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        // Of two columns with the same name, the later one replaces the earlier.
        result.insert(columnName(i), jsonValue(i));
    }
    return result;
}

qint64 mapFirstColumnInt(const SQLiteRow& row)
{
    return row.int64(0);
}

std::pair<QString, qint64> mapIdCountPair(const SQLiteRow& row)
{
    return {row.text(0), row.int64(1)};
}
