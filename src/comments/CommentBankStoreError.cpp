/*
 * Hands the message to the base and keeps the case.
 */
#include "comments/CommentBankStoreError.h"

CommentBankStoreError::CommentBankStoreError(Case errorCase, const QString& message)
    : KivoraError(message)
    , case_(errorCase)
{
}
