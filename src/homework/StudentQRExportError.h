#pragma once

#include "platform/CaseError.h"

enum class StudentQRExportErrorCase { NoStudents, RenderFailed };

// The QR card or sheets of the class could not be made.
class StudentQRExportError : public CaseError<StudentQRExportErrorCase> {
public:
    explicit StudentQRExportError(Case errorCase);
};
