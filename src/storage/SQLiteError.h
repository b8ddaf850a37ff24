#pragma once

#include "platform/CaseError.h"

enum class SQLiteErrorCase { OpenFailed, PrepareFailed, StepFailed, ExecFailed };

// A database failure. The message is the engine's; what the teacher sees is
// that message passed through KivoraErrorMessage::sanitize.
class SQLiteError : public CaseError<SQLiteErrorCase> {
public:
    SQLiteError(Case errorCase, const QString& message);

    QString userMessage() const override;
};
