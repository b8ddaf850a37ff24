#include "storage/SQLiteError.h"

#include "storage/KivoraErrorMessage.h"

SQLiteError::SQLiteError(Case errorCase, const QString& message)
    : KivoraError(message)
    , case_(errorCase)
{
}

QString SQLiteError::userMessage() const
{
    return KivoraErrorMessage::sanitizeDatabaseMessage(message());
}
