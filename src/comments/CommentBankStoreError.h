#pragma once

#include "platform/KivoraError.h"

// Refusals of the comment bank store; each carries the text to show.
class CommentBankStoreError : public KivoraError {
public:
    enum class Case { Invalid };

    explicit CommentBankStoreError(Case errorCase, const QString& message);

    static CommentBankStoreError invalid(const QString& message)
    {
        return CommentBankStoreError(Case::Invalid, message);
    }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
