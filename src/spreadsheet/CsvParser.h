#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QList>
#include <QStringList>

// Splits decoded delimited text into rows of trimmed fields, dropping rows
// with no non-empty field; a field ="…" reads as the text inside, as in Excel. Each row keeps its record number, blank records
// counted, as a spreadsheet program numbers the rows of the file.
class CsvParser {
public:
    explicit CsvParser(QChar delimiter);

    // Throws ExcelIOError::invalidFile when a quoted field is never closed.
    QList<NumberedRow> parse(const QString& text);

private:
    void handlePlain(QChar ch, QChar next, qsizetype& i);
    void endField();
    void endRow();

    QChar delimiter_;
    QList<NumberedRow> rows_;
    int recordNumber_ = 1;
    QStringList row_;
    QString field_;
    bool fieldStarted_ = false;
    bool inQuotes_ = false;
};
