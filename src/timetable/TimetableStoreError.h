#pragma once

#include "storage/StoreError.h"

enum class TimetableStoreErrorCase { Invalid, NotLoggedIn, NotFound, SlotTaken };

// Failures of the timetable store.
class TimetableStoreError : public StoreError<TimetableStoreError, TimetableStoreErrorCase> {
public:
    using StoreError::StoreError;

    // The text of every case but Invalid.
    static QString fixedText(Case errorCase);
};
