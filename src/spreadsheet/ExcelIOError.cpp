/*
 * Gives each way a spreadsheet import can fail its message, which the constructor hands to
 * CaseError together with the case.
 */
#include "spreadsheet/ExcelIOError.h"

ExcelIOError::ExcelIOError(Case errorCase)
    : CaseError(errorCase, text(errorCase)) {}

QString ExcelIOError::text(Case errorCase) {
    // Without a default label, a compiler can warn when a new case has no text.
    switch (errorCase) {
    case Case::invalidFile:
        return QStringLiteral("无法识别该表格，请使用 .xlsx 或 .csv");
    case Case::emptySheet:
        return QStringLiteral("表格是空的");
    case Case::unzipFailed:
        return QStringLiteral("Excel 文件损坏或无法解压");
    case Case::legacyXls:
        return QStringLiteral("这是旧版 Excel（.xls），应用无法直接导入。请用电脑上的 Excel 或 WPS 打开，"
                              "另存为 .xlsx 或 .csv 后再导入。");
    case Case::openDocumentSheet:
        return QStringLiteral("这是 LibreOffice 的 .ods 表格，请在表格程序里另存为 .xlsx 后再导入。");
    case Case::semicolonDelimited:
        return QStringLiteral(
            "这个 CSV 用分号分隔，应用无法直接导入。请另存为 .xlsx 或逗号分隔的 CSV 后再导入。");
    case Case::tooManyRows:
        // The number is part of the sentence, so a changed row limit needs this text changed too.
        return QStringLiteral("表格超过 50000 行数据，请分成几个表格再导入。");
    case Case::tooManyColumns:
        return QStringLiteral("表格超过 1000 列，请删去多余的列后再导入。");
    case Case::tooLarge:
        return QStringLiteral("表格太大，无法读取。请删去多余的内容后再导入。");
    }
    // Reached only by a value outside the enumeration.
    return {};
}
