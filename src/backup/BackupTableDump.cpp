#include "backup/BackupTableDump.h"

#include "backup/BackupFormat.h"
#include "backup/BackupViewSheets.h"
#include "platform/KivoraError.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/SQLiteDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QMap>

namespace {

// Indents every line of a pretty-printed JSON value but the first.
QByteArray indented(const QByteArray& json, int depth)
{
    QByteArray body = json.trimmed();
    body.replace('\n', QByteArray("\n") + QByteArray(depth * 4, ' '));
    return body;
}

class DataFile {
public:
    explicit DataFile(const QString& path)
        : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly)) {
            throw KivoraError(file_.errorString());
        }
    }

    void put(const QByteArray& bytes)
    {
        if (file_.write(bytes) != bytes.size()) {
            throw KivoraError(file_.errorString());
        }
    }

    void close()
    {
        if (!file_.flush()) {
            throw KivoraError(file_.errorString());
        }
        file_.close();
    }

private:
    QFile file_;
};

QStringList tableNames()
{
    QStringList names = SQLiteDatabase::shared().queryLocked(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
        {}, [](const SQLiteRow& row) { return row.text(0); });
    names.removeIf([](const QString& name) { return !BackupFormat::isPackageTable(name); });
    return names;
}

// Writes one table's rows into the data file; returns them when the table has
// a sheet (which needs them all to choose its columns), else nothing.
QList<QJsonObject> dumpTable(const QString& table, DataFile& data, qint64& count)
{
    const bool keep = BackupViewSheets::sheetFor(table) != nullptr;
    QList<QJsonObject> kept;
    bool first = true;
    data.put("        \"" + table.toUtf8() + "\": [");
    SQLiteDatabase::shared().queryRowsLocked(QStringLiteral("SELECT * FROM \"%1\"").arg(table), {},
                                             [&](const SQLiteRow& row) {
                                                 const QJsonObject object = row.jsonDictionary();
                                                 data.put(first ? "\n            " : ",\n            ");
                                                 data.put(indented(QJsonDocument(object).toJson(), 3));
                                                 first = false;
                                                 ++count;
                                                 if (keep) {
                                                     kept.append(object);
                                                 }
                                             });
    data.put(first ? "]" : "\n        ]");
    return kept;
}

QString writeSheet(const QString& workFolder, const BackupViewSheets::Sheet& sheet, const QList<QJsonObject>& rows)
{
    const QString path = workFolder + QStringLiteral("/sheet-") + sheet.table + QStringLiteral(".csv");
    QFile file(path);
    const QByteArray csv = ExcelIO::writeCSV(BackupViewSheets::csvRows(rows, sheet));
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size()) {
        throw KivoraError(file.errorString());
    }
    return path;
}

} // namespace

BackupTableDump BackupTableDump::write(const QJsonObject& settings, const QString& workFolder)
{
    BackupTableDump dump;
    dump.dataPath = workFolder + QStringLiteral("/data.json");
    DataFile data(dump.dataPath);
    data.put("{\n    \"settings\": " + indented(QJsonDocument(settings).toJson(), 1) + ",\n    \"tables\": {");
    QMap<QString, QString> sheets;
    SQLiteDatabase::shared().transaction([&] {
        const QStringList names = tableNames();
        dump.tableCount = static_cast<int>(names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            data.put(i == 0 ? "\n" : ",\n");
            qint64 count = 0;
            const QList<QJsonObject> rows = dumpTable(names[i], data, count);
            if (names[i] == QLatin1String("school_classes")) {
                dump.classCount = count;
            } else if (names[i] == QLatin1String("students")) {
                dump.studentCount = count;
            }
            if (!rows.isEmpty()) {
                sheets.insert(names[i], writeSheet(workFolder, *BackupViewSheets::sheetFor(names[i]), rows));
            }
        }
    });
    data.put("\n    }\n}\n");
    data.close();
    for (const BackupViewSheets::Sheet& sheet : BackupViewSheets::all()) {
        if (sheets.contains(sheet.table)) {
            dump.sheetFiles.append({QStringLiteral("查看/") + sheet.file + QStringLiteral(".csv"), sheets.value(sheet.table)});
        }
    }
    return dump;
}
