/*
 * Walks a JSON data file once with a scanner to note where each table's array begins and how many
 * rows it has, then goes back to those offsets to hand rows out one by one. The constructor does
 * the whole walk, so a built object has passed the checks on structure and size. Both passes read
 * the same open file_, and both turn the scanner's Malformed and TooLarge into AppBackupError, so
 * the scanner's own exceptions do not leave the class.
 */
#include "backup/BackupDataFile.h"

#include "backup/AppBackupError.h"
#include "backup/BackupFormat.h"
#include "backup/BackupJsonScanner.h"
#include "backup/BackupTableTitles.h"

#include <QJsonDocument>

namespace {

constexpr qint64 kMaxKeyBytes = 64 * 1024;
// What a data file may hold besides its rows and settings: the separators and
// indentation a pretty-printer puts around each row and each table, and a
// little for keys other editions might add. A file much larger than its rows
// explain is no backup, however few rows it has.
constexpr qint64 kSlackPerRow = 64;
constexpr qint64 kSlackPerTable = 1024;
constexpr qint64 kSlackPerFile = 1024 * 1024;

AppBackupError damagedData()
{
    return AppBackupError(AppBackupError::Case::DamagedEntry, {BackupFormat::dataName});
}

AppBackupError oversizedData()
{
    return AppBackupError(AppBackupError::Case::EntryTooLarge, {BackupFormat::dataName});
}

// The first byte of the value that comes next; a text that ends here is cut
// short, not of another type.
int startOfValue(BackupJsonScanner& scanner)
{
    const int start = scanner.peek();
    if (start < 0) {
        throw BackupJsonScanner::Malformed{};
    }
    return start;
}

QJsonDocument parsed(const QByteArray& bytes)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        throw damagedData();
    }
    return document;
}

} // namespace

BackupDataFile::BackupDataFile(const QString& path)
    : file_(path)
{
    if (!file_.open(QIODevice::ReadOnly)) {
        throw damagedData();
    }
    try {
        readIndex();
    } catch (const BackupJsonScanner::Malformed&) {
        throw damagedData();
    } catch (const BackupJsonScanner::TooLarge&) {
        throw oversizedData();
    }
}

// Only "tables" and "settings" are read; anything else in the object is
// stepped over.
void BackupDataFile::readIndex()
{
    BackupJsonScanner scanner(file_);
    if (scanner.peek() != '{') {
        // Reads the value through first, so broken text is reported as damaged and only
        // well-formed JSON of another type as an invalid package.
        scanner.skipValue();
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    scanner.expect('{');
    bool sawTables = false;
    if (!scanner.take('}')) {
        do {
            const QString key = scanner.readString(kMaxKeyBytes);
            scanner.expect(':');
            if (key == QLatin1String("tables")) {
                // As in any JSON reader, the last of two "tables" counts.
                tables_.clear();
                firstClassId_.clear();
                // A later "tables" that is no object also undoes an earlier good one, and the file
                // is then refused below.
                sawTables = scanner.peek() == '{';
                sawTables ? readTables(scanner) : scanner.skipValue();
            } else if (key == QLatin1String("settings")) {
                readSettings(scanner);
            } else {
                scanner.skipValue();
            }
        } while (scanner.take(','));
        scanner.expect('}');
    }
    if (scanner.peek() != -1) {
        throw damagedData();
    }
    if (!sawTables) {
        throw AppBackupError(AppBackupError::Case::InvalidPackage);
    }
    // For 10 rows in 2 tables the bytes outside rows and settings may reach 640 + 2048 + 1048576 =
    // 1051264; one more and the file is refused.
    if (file_.size() - explained_.bytes >
        explained_.rows * kSlackPerRow + explained_.tables * kSlackPerTable + kSlackPerFile) {
        throw oversizedData();
    }
}

void BackupDataFile::readTables(BackupJsonScanner& scanner)
{
    scanner.expect('{');
    if (scanner.take('}')) {
        return;
    }
    do {
        // Counted even when the table turns out empty or repeats a name, since its text takes room
        // in the file all the same.
        ++explained_.tables;
        const QString name = scanner.readString(kMaxKeyBytes);
        scanner.expect(':');
        if (startOfValue(scanner) != '[') {
            throw AppBackupError(AppBackupError::Case::WrongTableType, {BackupTableTitles::table(name)});
        }
        TableSpan span{scanner.position(), 0};
        scanner.expect('[');
        if (!scanner.take(']')) {
            do {
                if (startOfValue(scanner) != '{') {
                    throw AppBackupError(AppBackupError::Case::WrongTableType,
                                         {BackupTableTitles::table(name)});
                }
                QByteArray first;
                // Only the first class row is copied and parsed during the index pass; other rows
                // are stepped over.
                const bool keepFirst = span.rows == 0 && name == QLatin1String("school_classes");
                const qint64 start = scanner.position();
                scanner.skipValue(keepFirst ? &first : nullptr, kMaxRowBytes);
                explained_.bytes += scanner.position() - start;
                // Measured by position, so the limit holds for rows that are not copied too. The
                // row count runs over all tables together, not per table.
                if (scanner.position() - start > kMaxRowBytes || ++explained_.rows > kMaxRows) {
                    throw oversizedData();
                }
                if (keepFirst) {
                    firstClassId_ = parsed(first).object().value(QStringLiteral("local_id")).toString();
                }
                ++span.rows;
            } while (scanner.take(','));
            scanner.expect(']');
        }
        // The last table of a name counts: an empty one removes the rows an earlier one recorded.
        if (span.rows > 0) {
            tables_.insert(name, span);
        } else {
            tables_.remove(name);
        }
    } while (scanner.take(','));
    scanner.expect('}');
}

void BackupDataFile::readSettings(BackupJsonScanner& scanner)
{
    QByteArray bytes;
    const qint64 start = scanner.position();
    scanner.skipValue(&bytes, kMaxSettingsBytes);
    explained_.bytes += scanner.position() - start;
    const QJsonDocument document = parsed(bytes);
    // Settings of another JSON type count as none and do not get the file refused.
    settings_ = document.isObject() ? document.object() : QJsonObject();
}

void BackupDataFile::forEachRow(const QString& table, const RowVisitor& visit)
{
    // An unknown table, or one with no rows, is no error: `visit` is not called.
    const auto span = tables_.constFind(table);
    if (span == tables_.constEnd()) {
        return;
    }
    try {
        BackupJsonScanner scanner(file_);
        scanner.seek(span->offset);
        scanner.expect('[');
        QByteArray bytes;
        // The count from the index ends the loop, so the closing bracket is not read.
        for (qint64 row = 0; row < span->rows; ++row) {
            if (row > 0) {
                scanner.expect(',');
            }
            bytes.clear();
            scanner.skipValue(&bytes, kMaxRowBytes);
            // The visitor must not call forEachRow on this object: both would move the position of
            // the same file_.
            visit(parsed(bytes).object());
        }
    } catch (const BackupJsonScanner::Malformed&) {
        throw damagedData();
    } catch (const BackupJsonScanner::TooLarge&) {
        throw oversizedData();
    }
}
