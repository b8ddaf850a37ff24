#pragma once

#include "platform/CaseError.h"

enum class StudentArchiveExportErrorCase { EmptySelection, RenderFailed };

// Why a student's archive could not be exported.
class StudentArchiveExportError : public CaseError<StudentArchiveExportErrorCase> {
public:
    explicit StudentArchiveExportError(Case errorCase);
};
