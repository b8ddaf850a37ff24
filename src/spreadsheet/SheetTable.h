#pragma once

#include "spreadsheet/NumberedRow.h"
#include "spreadsheet/SheetImportConventions.h"
#include "spreadsheet/SkippedSheetRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The table an import reads from a file, with the worksheet it comes from.
struct SheetTable {
    // The worksheet as the workbook names it; empty for delimited text.
    QString sheetName;
    QList<NumberedRow> rows;
    // Cells holding a formula whose result the file does not keep, as scripts
    // and web exports write them: (row number, 0-based column), in order.
    // They read as empty.
    QList<std::pair<int, int>> formulasWithoutResult = {};

    // A refusal of the table's header, followed by the worksheet read, so a
    // teacher whose data lies on another sheet sees why.
    QString refusalNamingSheet(const QString& refusal) const { return refusalNamingSheet(refusal, sheetName); }
    static QString refusalNamingSheet(const QString& refusal, const QString& sheetName);

    bool lacksFormulaResult(int rowNumber, int column) const;
    // The first of `columns` (canonical headers of `map`) whose cell in `row`
    // is a formula without its result, named by the header above it: the
    // cell reads empty, which would skip the row for the wrong reason or
    // store it without the value.
    std::optional<SkippedSheetRow> firstFormulaWithoutResult(const NumberedRow& row,
                                                             const QStringList& header,
                                                             const SheetImportConventions::HeaderMap& map,
                                                             const QStringList& columns) const;
    // The same over `columns` and, when the row names its student by neither
    // 学号 nor 姓名, over those two as well: a row whose student is left to
    // formulas would otherwise be passed over in silence.
    std::optional<SkippedSheetRow> firstFormulaInStudentRow(const NumberedRow& row, const QStringList& header,
                                                            const SheetImportConventions::HeaderMap& map,
                                                            QStringList columns) const;
    // "公式没有计算结果，请在表格程序中打开并保存后再导入".
    static QString formulaWithoutResultReason();
    // Whether `note` lists a formula without its result.
    static bool namesFormula(const SkippedSheetRow& note);
};
