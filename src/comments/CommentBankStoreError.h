#pragma once

#include "platform/CaseError.h"

enum class CommentBankStoreErrorCase { Invalid };

// Refusals of the comment bank store; each carries the text to show.
class CommentBankStoreError : public CaseError<CommentBankStoreErrorCase> {
public:
    explicit CommentBankStoreError(Case errorCase, const QString& message)
        : CaseError(errorCase, message)
    {
    }

    static CommentBankStoreError invalid(const QString& message)
    {
        return CommentBankStoreError(Case::Invalid, message);
    }
};
