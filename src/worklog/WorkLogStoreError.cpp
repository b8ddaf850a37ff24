/*
 * Builds work-log store errors, with one fixed text for NotFound.
 */
#include "worklog/WorkLogStoreError.h"

WorkLogStoreError::WorkLogStoreError(Case errorCase, const QString& message)
    : KivoraError(errorCase == Case::NotFound ? QStringLiteral("留痕不存在") : message)
    , case_(errorCase)
{
}
