#pragma once

#include "platform/CaseError.h"

enum class ExcelIOErrorCase {
    invalidFile,
    emptySheet,
    unzipFailed,
    legacyXls,
    openDocumentSheet,
    semicolonDelimited,
    tooManyRows,
    tooManyColumns,
    tooLarge
};

// The one error of the spreadsheet and zip engine; its texts are shown to the
// teacher as they stand.
class ExcelIOError : public CaseError<ExcelIOErrorCase> {
public:
    explicit ExcelIOError(Case errorCase);

    static QString text(Case errorCase);
};
