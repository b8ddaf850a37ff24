#pragma once

#include "platform/CaseError.h"

enum class SwapStoreErrorCase { Invalid };

// Failures of the lesson-swap store; the text is what the screen shows.
class SwapStoreError : public CaseError<SwapStoreErrorCase> {
public:
    explicit SwapStoreError(Case errorCase, const QString& message)
        : CaseError(errorCase, message)
    {
    }

    static SwapStoreError invalid(const QString& message) { return SwapStoreError(Case::Invalid, message); }
};
