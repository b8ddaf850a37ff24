#pragma once

#include "platform/KivoraError.h"

// Why a student's archive could not be exported.
class StudentArchiveExportError : public KivoraError {
public:
    enum class Case { EmptySelection, RenderFailed };
    explicit StudentArchiveExportError(Case errorCase);
    Case errorCase() const { return case_; }

private:
    Case case_;
};
