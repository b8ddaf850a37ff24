#pragma once

#include "platform/KivoraError.h"

// Failures of the timetable store.
class TimetableStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotLoggedIn, NotFound, SlotTaken };

    // `message` is used only by Invalid; the other cases carry fixed texts.
    explicit TimetableStoreError(Case errorCase, const QString& message = {});

    static TimetableStoreError invalid(const QString& message)
    {
        return TimetableStoreError(Case::Invalid, message);
    }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
