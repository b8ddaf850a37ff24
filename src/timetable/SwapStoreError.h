#pragma once

#include "platform/KivoraError.h"

// Failures of the lesson-swap store; the text is what the screen shows.
class SwapStoreError : public KivoraError {
public:
    enum class Case { Invalid };

    explicit SwapStoreError(Case errorCase, const QString& message);

    static SwapStoreError invalid(const QString& message) { return SwapStoreError(Case::Invalid, message); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
