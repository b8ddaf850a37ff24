/*
 * Streams the database into data.json and, for tables that have a sheet and rows, into a CSV each.
 * BackupTableDump::write opens data.json and calls dumpTable for each table inside one
 * transaction; a row read there goes to the JSON buffer and to the table's SheetWriter in the same
 * pass. Output runs through BufferedOutput to OutputFile and has to be finished in that order:
 * flush the buffer, then close the file. The queries are the Locked variants, so the helpers
 * belong inside that transaction and not on their own.
 */
#include "backup/BackupTableDump.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "backup/BackupJsonRow.h"
#include "backup/BackupPrivateFile.h"
#include "backup/BackupViewSheets.h"
#include "spreadsheet/ExcelIO.h"
#include "storage/SQLiteDatabase.h"

#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <ctime>
#include <optional>

namespace {

// Indents every line of a pretty-printed JSON value but the first.
QByteArray indented(const QByteArray& json, int depth)
{
    // JSON escapes line breaks inside strings, so a raw newline here is layout and can take spaces
    // without altering a value. With depth 1 the closing brace of the settings moves in by 4
    // spaces, in line with its key. Trimming drops the newline that toJson ends with.
    QByteArray body = json.trimmed();
    body.replace('\n', QByteArray("\n") + QByteArray(depth * 4, ' '));
    return body;
}

constexpr qsizetype kFlushBytes = 1 << 20;

// A full disk is named as such (AppBackupError::NoSpace).
class OutputFile {
public:
    explicit OutputFile(const QString& path)
        : file_(path)
    {
        if (!file_.isOpen()) {
            throw AppBackupError(AppBackupError::Case::WriteFailed);
        }
    }

    void put(const QByteArray& bytes)
    {
        // A short write counts as a failure, as does the error value -1. checkWritten goes first
        // so that its more exact error can take the place of the general WriteFailed.
        if (file_.write(bytes) != bytes.size()) {
            file_.checkWritten();
            throw AppBackupError(AppBackupError::Case::WriteFailed);
        }
    }

    void close() { file_.finish(); }

private:
    BackupPrivateFile file_;
};

// Collects small writes and hands them to the file a megabyte at a time.
class BufferedOutput {
public:
    explicit BufferedOutput(OutputFile& file)
        : file_(file)
    {
        // The size is tested only after a row is appended, so the buffer can run past the limit of
        // 1,048,576 bytes. The spare quarter, 262,144 bytes, takes that overrun without a new
        // allocation unless the row is larger still.
        buffer_.reserve(kFlushBytes + kFlushBytes / 4);
    }

    QByteArray& buffer() { return buffer_; }

    void flushIfFull()
    {
        if (buffer_.size() >= kFlushBytes) {
            flush();
        }
    }

    // Has to be called once more after the last write: the class has no destructor that would hand
    // over what is still buffered.
    void flush()
    {
        file_.put(buffer_);
        // resize(0) keeps the reserved memory for the next round, where clear() would give it
        // back.
        buffer_.resize(0);
    }

private:
    OutputFile& file_;
    QByteArray buffer_;
};

QStringList tableNames()
{
    QStringList names = SQLiteDatabase::shared().queryLocked(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
        {}, [](const SQLiteRow& row) { return row.text(0); });
    names.removeIf([](const QString& name) { return !BackupFormat::isPackageTable(name); });
    return names;
}

// The table's columns in the order "SELECT *" gives them.
QStringList columnNames(const QString& table)
{
    return SQLiteDatabase::shared().queryLocked(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), {},
                                                [](const SQLiteRow& row) { return row.text(1); });
}

struct Filling {
    qint64 rows = 0;
    QSet<QString> columns;
};

// How many rows the table has and which columns hold a value in any of them.
Filling filling(const QString& table, const QStringList& columns)
{
    // One query answers both questions: count(*) takes in all rows, count of a column only those
    // where it is not NULL. For 3 rows whose note is NULL throughout, rows is 3 and note is not
    // among the columns. An empty text counts as a value.
    QStringList counts{QStringLiteral("count(*)")};
    for (const QString& column : columns) {
        counts.append(QStringLiteral("count(\"%1\")").arg(column));
    }
    Filling result;
    SQLiteDatabase::shared().queryRowsLocked(
        QStringLiteral("SELECT %1 FROM \"%2\"").arg(counts.join(QLatin1Char(',')), table), {},
        [&](const SQLiteRow& row) {
            result.rows = row.int64(0);
            for (int i = 0; i < columns.size(); ++i) {
                // Result 0 is the row count, so column i is found at i + 1.
                if (row.int64(i + 1) > 0) {
                    result.columns.insert(columns[i]);
                }
            }
        });
    return result;
}

// The readable CSV copy of one table, written row by row beside data.json.
class SheetWriter {
public:
    SheetWriter(const QString& path, const BackupViewSheets::Sheet& sheet, const QStringList& tableColumns,
                const QSet<QString>& filled)
        : file_(path)
        , out_(file_)
        , columns_(BackupViewSheets::columns(sheet, tableColumns, filled))
    {
        for (const QString& column : std::as_const(columns_)) {
            // Maps each shown column to its place in the SELECT * row, which put() needs to fetch
            // the cell.
            indexes_.append(static_cast<int>(tableColumns.indexOf(column)));
        }
        out_.buffer() += ExcelIO::csvByteOrderMark();
        out_.buffer() += ExcelIO::csvLine(BackupViewSheets::header(sheet, columns_)).toUtf8();
    }

    void put(const SQLiteRow& row)
    {
        QStringList cells;
        cells.reserve(columns_.size());
        for (qsizetype i = 0; i < columns_.size(); ++i) {
            cells.append(BackupViewSheets::display(columns_[i], row.jsonValue(indexes_[i])));
        }
        // The break goes ahead of each row because the constructor adds none after the header.
        out_.buffer() += "\r\n";
        out_.buffer() += ExcelIO::csvLine(cells).toUtf8();
        out_.flushIfFull();
    }

    void close()
    {
        out_.flush();
        file_.close();
    }

private:
    // Declared before out_, which is built on a reference to it; that reference is also why
    // dumpTable emplaces the writer instead of moving one in.
    OutputFile file_;
    BufferedOutput out_;
    QStringList columns_;
    QList<int> indexes_;
};

// Writes one table's rows into data.json and, when the table has a sheet and
// rows, into its CSV; returns the CSV's path then, else nothing.
std::optional<QString> dumpTable(const QString& table, BufferedOutput& data, qint64& count, const QString& workFolder)
{
    const QStringList columns = columnNames(table);
    std::optional<SheetWriter> sheet;
    std::optional<QString> sheetPath;
    if (const BackupViewSheets::Sheet* shown = BackupViewSheets::sheetFor(table)) {
        // The CSV header is written before the first row, so which columns are filled has to be
        // known from a separate query first. A table without rows gets no file.
        const Filling filled = filling(table, columns);
        if (filled.rows > 0) {
            sheetPath = workFolder + QStringLiteral("/sheet-") + table + QStringLiteral(".csv");
            sheet.emplace(*sheetPath, *shown, columns, filled.columns);
        }
    }
    const BackupJsonRow json(columns, 3);
    bool first = true;
    // The flag first decides the separators: no rows give [], otherwise a comma precedes each row
    // but the first, so none trails at the end, which JSON forbids.
    data.buffer() += "        \"" + table.toUtf8() + "\": [";
    SQLiteDatabase::shared().queryRowsLocked(QStringLiteral("SELECT * FROM \"%1\"").arg(table), {},
                                             [&](const SQLiteRow& row) {
                                                 data.buffer() += first ? "\n            " : ",\n            ";
                                                 json.appendTo(data.buffer(), row);
                                                 data.flushIfFull();
                                                 first = false;
                                                 ++count;
                                                 if (sheet) {
                                                     sheet->put(row);
                                                 }
                                             });
    data.buffer() += first ? "]" : "\n        ]";
    if (sheet) {
        sheet->close();
    }
    return sheetPath;
}

} // namespace

BackupTableDump BackupTableDump::write(const QJsonObject& settings, const QString& workFolder)
{
    // The sheets' local times read the zone as it is now, once.
    tzset();
    BackupTableDump dump;
    dump.dataPath = workFolder + QStringLiteral("/data.json");
    OutputFile file(dump.dataPath);
    BufferedOutput data(file);
    data.buffer() += "{\n    \"settings\": " + indented(QJsonDocument(settings).toJson(), 1) + ",\n    \"tables\": {";
    QMap<QString, QString> sheets;
    SQLiteDatabase::shared().transaction([&] {
        const QStringList names = tableNames();
        // Tables without rows count too; each still gets its empty list in data.json.
        dump.tableCount = static_cast<int>(names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            data.buffer() += i == 0 ? "\n" : ",\n";
            qint64 count = 0;
            if (const std::optional<QString> sheet = dumpTable(names[i], data, count, workFolder)) {
                sheets.insert(names[i], *sheet);
            }
            if (names[i] == QLatin1String("school_classes")) {
                dump.classCount = count;
            } else if (names[i] == QLatin1String("students")) {
                dump.studentCount = count;
            }
        }
    });
    data.buffer() += "\n    }\n}\n";
    // The closing braces are still in the buffer until this flush, so the file may be closed only
    // after it.
    data.flush();
    file.close();
    // The map is sorted by table name, so the sheets' own list is walked to set the order. A table
    // whose dump made no CSV is not in the map and gets no entry.
    for (const BackupViewSheets::Sheet& sheet : BackupViewSheets::all()) {
        if (sheets.contains(sheet.table)) {
            dump.sheetFiles.append({QStringLiteral("查看/") + sheet.file + QStringLiteral(".csv"), sheets.value(sheet.table)});
        }
    }
    return dump;
}
