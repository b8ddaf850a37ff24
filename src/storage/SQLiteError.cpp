/*
 * Builds database errors, tells busy ones apart and words them for display.
 */
#include "storage/SQLiteError.h"

#include "storage/KivoraErrorMessage.h"

#include <sqlite3.h>

SQLiteError::SQLiteError(Case errorCase, const QString& message, int resultCode)
    : CaseError(errorCase, message)
    , resultCode_(resultCode)
{
}

bool SQLiteError::isBusy() const
{
    // The low byte is the primary code: extended code 261 gives 5, SQLITE_BUSY.
    return (resultCode_ & 0xFF) == SQLITE_BUSY;
}

QString SQLiteError::userMessage() const
{
    return KivoraErrorMessage::sanitizeDatabaseMessage(message());
}
