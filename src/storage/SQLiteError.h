#pragma once

#include "platform/KivoraError.h"

// A database failure. The message is the engine's; what the teacher sees is
// that message passed through KivoraErrorMessage::sanitize.
class SQLiteError : public KivoraError {
public:
    enum class Case { OpenFailed, PrepareFailed, StepFailed, ExecFailed };

    SQLiteError(Case errorCase, const QString& message);

    Case errorCase() const { return case_; }
    QString userMessage() const override;

private:
    Case case_;
};
