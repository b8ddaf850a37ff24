#pragma once

#include "platform/CaseError.h"

enum class SQLiteErrorCase { OpenFailed, PrepareFailed, StepFailed, ExecFailed };

// A database failure. The message is the engine's; what the teacher sees is
// that message passed through KivoraErrorMessage::sanitize.
class SQLiteError : public CaseError<SQLiteErrorCase> {
public:
    // `resultCode` is the engine's (extended) result code, 0 when none.
    SQLiteError(Case errorCase, const QString& message, int resultCode = 0);

    QString userMessage() const override;
    // Another connection (most often another program) holds the database
    // and did not let go within the busy timeout.
    bool isBusy() const;

private:
    int resultCode_;
};
