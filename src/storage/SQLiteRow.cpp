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
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

} // namespace

QString SQLiteRow::text(int column) const
{
    return columnText(statement_, column);
}

std::optional<QString> SQLiteRow::optionalText(int column) const
{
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

QJsonObject SQLiteRow::jsonDictionary() const
{
    QJsonObject result;
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        const QString key = name ? QString::fromUtf8(name) : QStringLiteral("c%1").arg(i);
        switch (sqlite3_column_type(statement_, i)) {
        case SQLITE_INTEGER:
            result.insert(key, QJsonValue(static_cast<qint64>(sqlite3_column_int64(statement_, i))));
            break;
        case SQLITE_FLOAT:
            result.insert(key, sqlite3_column_double(statement_, i));
            break;
        case SQLITE_TEXT:
            result.insert(key, columnText(statement_, i));
            break;
        case SQLITE_BLOB: {
            const int size = sqlite3_column_bytes(statement_, i);
            const void* data = sqlite3_column_blob(statement_, i);
            if (size > 0 && data) {
                const QByteArray bytes(static_cast<const char*>(data), size);
                result.insert(key, QString::fromLatin1(bytes.toBase64()));
            } else {
                result.insert(key, QJsonValue(QJsonValue::Null));
            }
            break;
        }
        default:
            result.insert(key, QJsonValue(QJsonValue::Null));
        }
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
