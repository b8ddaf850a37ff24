#pragma once

#include "platform/KivoraError.h"

// The calendar file could not be written.
class CalendarStoreError : public KivoraError {
public:
    explicit CalendarStoreError(const QString& message);
};
