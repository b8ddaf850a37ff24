#include "spreadsheet/SheetTable.h"

#include "storage/StudentSheetHeadings.h"

#include <algorithm>

QString SheetTable::refusalNamingSheet(const QString& refusal, const QString& sheetName) {
    if (sheetName.isEmpty()) {
        return refusal;
    }
    return refusal + QStringLiteral("（读取的是工作表「") + sheetName + QStringLiteral("」）");
}

bool SheetTable::lacksFormulaResult(int rowNumber, int column) const
{
    return std::binary_search(formulasWithoutResult.cbegin(), formulasWithoutResult.cend(),
                              std::pair(rowNumber, column));
}

std::optional<SkippedSheetRow>
SheetTable::firstFormulaWithoutResult(const NumberedRow& row, const QStringList& header,
                                      const SheetImportConventions::HeaderMap& map,
                                      const QStringList& columns) const
{
    for (const QString& column : columns) {
        const auto found = map.constFind(column);
        if (found != map.cend() && lacksFormulaResult(row.rowNumber, *found)) {
            return SkippedSheetRow{row.rowNumber, formulaWithoutResultReason(),
                                   header.value(*found).trimmed()};
        }
    }
    return std::nullopt;
}

std::optional<SkippedSheetRow>
SheetTable::firstFormulaInStudentRow(const NumberedRow& row, const QStringList& header,
                                     const SheetImportConventions::HeaderMap& map, QStringList columns) const
{
    const QString& number = StudentSheetHeadings::numberTitle();
    const QString& name = StudentSheetHeadings::nameTitle();
    if (SheetImportConventions::value(number, row.cells, map).isEmpty() &&
        SheetImportConventions::value(name, row.cells, map).isEmpty()) {
        columns << number << name;
    }
    return firstFormulaWithoutResult(row, header, map, columns);
}

bool SheetTable::namesFormula(const SkippedSheetRow& note)
{
    return note.reason == formulaWithoutResultReason();
}

QString SheetTable::formulaWithoutResultReason()
{
    return QStringLiteral("公式没有计算结果，请在表格程序中打开并保存后再导入");
}
