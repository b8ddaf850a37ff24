#pragma once

#include <QJsonValue>
#include <QList>
#include <QSet>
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

// The columns a sheet shows: leading columns first, then the titled ones and
// the rest by name; hidden columns and those without a value (`filled` holds
// the ones with one) left out.
QStringList columns(const Sheet& sheet, const QStringList& tableColumns, const QSet<QString>& filled);
// The sheet's headers of `columns`.
QStringList header(const Sheet& sheet, const QStringList& columns);
// One cell: instants in "_at" columns as "yyyy-MM-dd HH:mm" in the local zone
// as of the last tzset(), numbers plain.
QString display(const QString& column, const QJsonValue& value);

} // namespace BackupViewSheets
