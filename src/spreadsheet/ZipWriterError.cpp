/*
 * Gives every refusal the same message, while the case still tells the reasons apart.
 */
#include "spreadsheet/ZipWriterError.h"

ZipWriterError::ZipWriterError(Case errorCase)
    : CaseError(errorCase, QStringLiteral("文件过大，无法打包"))
{
}
