#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The readable CSV copies of the main tables ("查看/<file>.csv") that a package
// carries for people; they are never read back.
namespace BackupViewSheets {

struct Sheet {
    QString file;
    QString table;
    // Column name to header, in no particular order.
    QList<std::pair<QString, QString>> titles;
};

const QList<Sheet>& all();
// The sheet of a table, when it has one.
const Sheet* sheetFor(const QString& table);

// The header row, then one row per table row: leading columns first, then the
// titled ones and the rest by name; hidden and all-null columns left out.
QList<QStringList> csvRows(const QList<QJsonObject>& rows, const Sheet& sheet);
// One cell: instants in "_at" columns as "yyyy-MM-dd HH:mm", numbers plain.
QString display(const QString& column, const QJsonValue& value);

} // namespace BackupViewSheets
