#pragma once

#include "platform/KivoraError.h"

// The one error of the spreadsheet and zip engine; its texts are shown to the
// teacher as they stand.
class ExcelIOError : public KivoraError {
public:
    enum class Case { invalidFile, emptySheet, unzipFailed, legacyXls, tooManyRows, tooManyColumns };

    explicit ExcelIOError(Case errorCase);

    Case errorCase() const { return case_; }
    static QString text(Case errorCase);

private:
    Case case_;
};
