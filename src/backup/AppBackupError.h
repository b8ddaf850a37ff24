#pragma once

#include "platform/KivoraError.h"

// Why a backup could not be read, restored or written; the message is what the teacher sees.
class AppBackupError : public KivoraError {
public:
    enum class Case { InvalidPackage, Unsupported, Empty, WriteFailed, Busy, NoSpace };

    explicit AppBackupError(Case errorCase);

    Case errorCase() const { return case_; }

private:
    Case case_;
};
