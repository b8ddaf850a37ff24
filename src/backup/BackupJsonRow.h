#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class QJsonValue;
class SQLiteRow;

// Writes table rows as the indented JSON objects of "data.json", straight from
// the statement: keys in name order, four spaces a level, the object itself
// starting where the caller stands at `depth` levels. Faster than building a
// QJsonObject and a QJsonDocument per row, and it reads back the same.
class BackupJsonRow {
public:
    BackupJsonRow(const QStringList& columnNames, int depth);

    void appendTo(QByteArray& out, const SQLiteRow& row) const;

    // A value as QJsonDocument writes it (non-finite numbers as null).
    static void appendValue(QByteArray& out, const QJsonValue& value);
    static void appendString(QByteArray& out, const QString& text);

private:
    QList<int> order_;
    // Per ordered column: the line break, indentation and quoted key.
    QList<QByteArray> keys_;
    QByteArray closing_;
};
