#include "spreadsheet/ZipWriterError.h"

ZipWriterError::ZipWriterError(Case errorCase)
    : KivoraError(QStringLiteral("文件过大，无法打包"))
    , case_(errorCase) {}
