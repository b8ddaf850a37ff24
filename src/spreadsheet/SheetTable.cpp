#include "spreadsheet/SheetTable.h"

QString SheetTable::refusalNamingSheet(const QString& refusal, const QString& sheetName) {
    if (sheetName.isEmpty()) {
        return refusal;
    }
    return refusal + QStringLiteral("（读取的是工作表「") + sheetName + QStringLiteral("」）");
}
