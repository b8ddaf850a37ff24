/*
 * Passes the message to KivoraError and keeps the case beside it.
 */
#include "timetable/SwapStoreError.h"

SwapStoreError::SwapStoreError(Case errorCase, const QString& message)
    : KivoraError(message)
    , case_(errorCase)
{
}
