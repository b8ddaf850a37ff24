/*
 * Gives not-found errors their fixed text and others the caller's message.
 */
#include "todos/TodoStoreError.h"

TodoStoreError::TodoStoreError(Case errorCase, const QString& message)
    : KivoraError(errorCase == Case::NotFound ? QStringLiteral("待办不存在") : message)
    , case_(errorCase)
{
}
