#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

struct sqlite3_stmt;

// The current row of a running statement, valid only inside one mapping call.
// Columns are read by zero-based index.
class SQLiteRow {
public:
    explicit SQLiteRow(sqlite3_stmt* statement)
        : statement_(statement)
    {
    }

    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    qint64 int64(int column) const;
    std::optional<qint64> optionalInt64(int column) const;
    double doubleValue(int column) const;
    bool isNull(int column) const;
    int columnCount() const;

    QString columnName(int column) const;
    // One column as the backup stores it: numbers, text, blobs in Base64, null.
    QJsonValue jsonValue(int column) const;
    // The whole row keyed by column name.
    QJsonObject jsonDictionary() const;

private:
    sqlite3_stmt* statement_;
};

// Shared row mappers.
qint64 mapFirstColumnInt(const SQLiteRow& row);
std::pair<QString, qint64> mapIdCountPair(const SQLiteRow& row);
