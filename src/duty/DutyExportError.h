#pragma once

#include "platform/CaseError.h"

enum class DutyExportErrorCase { NoGroups, EmptyToday, RenderFailed };

// Why a duty export made no file.
class DutyExportError : public CaseError<DutyExportErrorCase> {
public:
    explicit DutyExportError(Case errorCase);
};
