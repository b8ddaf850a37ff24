#include "storage/SQLiteError.h"

#include "storage/KivoraErrorMessage.h"

SQLiteError::SQLiteError(Case errorCase, const QString& message)
    : CaseError(errorCase, message)
{
}

QString SQLiteError::userMessage() const
{
    return KivoraErrorMessage::sanitizeDatabaseMessage(message());
}
