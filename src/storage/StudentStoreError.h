#pragma once

#include "storage/StoreError.h"

enum class StudentStoreErrorCase { Invalid, NotLoggedIn, DuplicateStudentNo, NotFound };

// Failures of the student store and of the student-related checks of other features.
class StudentStoreError : public StoreError<StudentStoreError, StudentStoreErrorCase> {
public:
    using StoreError::StoreError;

    // The text of every case but Invalid.
    static QString fixedText(Case errorCase);
};
