#pragma once

#include "platform/KivoraError.h"

// Why a work-log export produced no file.
class WorkLogExportError : public KivoraError {
public:
    enum class Case { RenderFailed, Empty };

    explicit WorkLogExportError(Case errorCase);

    Case errorCase() const { return case_; }

private:
    Case case_;
};
