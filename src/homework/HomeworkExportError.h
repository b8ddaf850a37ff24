#pragma once

#include "platform/CaseError.h"

enum class HomeworkExportErrorCase { RenderFailed };

// A parent-list page could not be drawn or encoded.
class HomeworkExportError : public CaseError<HomeworkExportErrorCase> {
public:
    explicit HomeworkExportError(Case errorCase = Case::RenderFailed);
};
