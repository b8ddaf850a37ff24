#pragma once

#include "platform/KivoraError.h"

// The QR card or sheets of the class could not be made.
class StudentQRExportError : public KivoraError {
public:
    enum class Case { NoStudents, RenderFailed };

    explicit StudentQRExportError(Case errorCase);

    Case errorCase() const { return case_; }

private:
    Case case_;
};
