#pragma once

#include "spreadsheet/NumberedRow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// Reads the cells of one worksheet part into rows of the texts a teacher sees.
class WorksheetParser {
public:
    // Padding never lets one sheet hold more cells than this: a few hundred
    // bytes of references far to the right would otherwise fill the memory.
    static constexpr qsizetype kMaxCells = 10'000'000;

    explicit WorksheetParser(qsizetype maxCells = kMaxCells)
        : maxCells_(maxCells) {}

    // The non-empty rows with their row numbers. Throws ExcelIOError::unzipFailed for a shared-string
    // cell when the workbook has no shared-strings table, and invalidFile when
    // the sheet would exceed its cell limit.
    QList<NumberedRow> parse(const QByteArray& xml, const std::optional<QStringList>& shared);

    static std::optional<int> columnIndex(QStringView reference);

private:
    void startRow(const class QXmlStreamAttributes& attributes);
    void endRow();
    void startCell(const class QXmlStreamAttributes& attributes);
    void endCell();
    QString decodeCell() const;
    void padRow(qsizetype length);

    const std::optional<QStringList>* shared_ = nullptr;
    QList<NumberedRow> rows_;
    QStringList currentRow_;
    int currentRowNumber_ = 0;
    qsizetype currentCol_ = 0;
    QString currentType_;
    QString currentText_;
    bool inValue_ = false;
    int phoneticDepth_ = 0; // inside <rPh>: a reading aid, not part of the text
    qsizetype cellCount_ = 0;
    qsizetype maxCells_;
};
