/*
 * Hands the message on to the KivoraError base unchanged.
 */
#include "platform/CalendarStoreError.h"

CalendarStoreError::CalendarStoreError(const QString& message)
    : KivoraError(message)
{
}
