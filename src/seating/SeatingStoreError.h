#pragma once

#include "storage/StoreError.h"

enum class SeatingStoreErrorCase { Invalid, NotLoggedIn, NotFound };

// Failures of the seating store and of the seating imports.
class SeatingStoreError : public StoreError<SeatingStoreError, SeatingStoreErrorCase> {
public:
    using StoreError::StoreError;

    // The text of every case but Invalid.
    static QString fixedText(Case errorCase);
};
