#pragma once

#include "platform/KivoraError.h"

// Failures of the student store and of the student-related checks of other features.
class StudentStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotLoggedIn, DuplicateStudentNo, NotFound };

    // `message` is used only by Invalid; the other cases carry fixed texts.
    explicit StudentStoreError(Case errorCase, const QString& message = {});

    static StudentStoreError invalid(const QString& message) { return StudentStoreError(Case::Invalid, message); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
