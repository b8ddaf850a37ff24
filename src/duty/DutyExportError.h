#pragma once

#include "platform/KivoraError.h"

// Why a duty export made no file.
class DutyExportError : public KivoraError {
public:
    enum class Case { NoGroups, EmptyToday, RenderFailed };

    explicit DutyExportError(Case errorCase);
    Case errorCase() const { return case_; }

private:
    Case case_;
};
