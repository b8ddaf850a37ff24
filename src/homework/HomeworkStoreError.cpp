/*
 * Supplies the fixed text for NotFound and passes on the given message for other cases.
 */
#include "homework/HomeworkStoreError.h"

HomeworkStoreError::HomeworkStoreError(Case errorCase, const QString& message)
    : KivoraError(errorCase == Case::NotFound ? QStringLiteral("作业不存在") : message)
    , case_(errorCase)
{
}
