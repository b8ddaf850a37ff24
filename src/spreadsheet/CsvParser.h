#pragma once

#include <QList>
#include <QStringList>

// Splits decoded delimited text into rows of trimmed fields, dropping rows
// with no non-empty field.
class CsvParser {
public:
    explicit CsvParser(QChar delimiter);

    // Throws ExcelIOError::invalidFile when a quoted field is never closed.
    QList<QStringList> parse(const QString& text);

private:
    void handlePlain(QChar ch, QChar next, qsizetype& i);
    void endField();
    void endRow();

    QChar delimiter_;
    QList<QStringList> rows_;
    QStringList row_;
    QString field_;
    bool fieldStarted_ = false;
    bool inQuotes_ = false;
};
