#pragma once

#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class BackupJsonScanner;

// A package's "data.json", copied out of the zip, indexed without being
// parsed whole: where each table's rows lie and how many there are, and the
// settings. The rows are then read one at a time, so the memory a restore
// needs does not grow with the file.
class BackupDataFile {
public:
    using RowVisitor = std::function<void(const QJsonObject&)>;

    // Most rows a package may hold, and the longest row and settings object.
    static constexpr qint64 kMaxRows = 10'000'000;
    static constexpr qint64 kMaxRowBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

    // Reads the index. Throws AppBackupError: InvalidPackage when the file is
    // no object or has no "tables" object; WrongTableType for a table that is
    // not an array of objects; DamagedEntry for text that is not JSON;
    // EntryTooLarge past the limits above, or for a file far larger than its
    // rows and settings (a writer puts a few dozen bytes of separators and
    // indentation around each row, a kilobyte around each table).
    explicit BackupDataFile(const QString& path);

    // The tables that have rows.
    QStringList tables() const { return tables_.keys(); }
    qint64 rowCount(const QString& table) const { return tables_.value(table).rows; }
    // Each row of the table in order; throws AppBackupError::DamagedEntry for
    // a row that does not parse.
    void forEachRow(const QString& table, const RowVisitor& visit);
    const QJsonObject& settings() const { return settings_; }
    // The id of the first class row, when it is a text.
    const QString& firstClassId() const { return firstClassId_; }

private:
    struct TableSpan {
        qint64 offset = 0; // of the opening "["
        qint64 rows = 0;
    };

    void readIndex();
    void readTables(BackupJsonScanner& scanner);
    void readSettings(BackupJsonScanner& scanner);

    // The bytes the rows and settings take, and what may stand around them.
    struct Explained {
        qint64 bytes = 0;
        qint64 rows = 0;
        qint64 tables = 0;
    };

    QFile file_;
    Explained explained_;
    QMap<QString, TableSpan> tables_;
    QJsonObject settings_;
    QString firstClassId_;
};
