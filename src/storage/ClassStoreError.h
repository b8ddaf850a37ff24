#pragma once

#include "storage/StoreError.h"

enum class ClassStoreErrorCase { Invalid, NoClass, LastClass, NotFound };

// Failures of the class store, and of every store called while no class is current.
class ClassStoreError : public StoreError<ClassStoreError, ClassStoreErrorCase> {
public:
    using StoreError::StoreError;

    // The text of every case but Invalid.
    static QString fixedText(Case errorCase);
};
