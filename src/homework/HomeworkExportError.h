#pragma once

#include "platform/KivoraError.h"

// A parent-list page could not be drawn or encoded.
class HomeworkExportError : public KivoraError {
public:
    enum class Case { RenderFailed };

    explicit HomeworkExportError(Case errorCase = Case::RenderFailed);

    Case errorCase() const { return case_; }

private:
    Case case_;
};
