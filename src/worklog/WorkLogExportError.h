#pragma once

#include "platform/CaseError.h"

enum class WorkLogExportErrorCase { RenderFailed, Empty };

// Why a work-log export produced no file.
class WorkLogExportError : public CaseError<WorkLogExportErrorCase> {
public:
    explicit WorkLogExportError(Case errorCase);
};
