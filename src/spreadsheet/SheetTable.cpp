#include "spreadsheet/SheetTable.h"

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

QString SheetTable::formulaWithoutResultReason()
{
    return QStringLiteral("公式没有计算结果，请在表格程序中打开并保存后再导入");
}
