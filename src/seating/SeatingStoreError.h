#pragma once

#include "platform/KivoraError.h"

// Failures of the seating store and of the seating imports.
class SeatingStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotLoggedIn, NotFound };

    // `message` is used only by Invalid; the other cases carry fixed texts.
    explicit SeatingStoreError(Case errorCase, const QString& message = {});

    static SeatingStoreError invalid(const QString& message) { return SeatingStoreError(Case::Invalid, message); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
