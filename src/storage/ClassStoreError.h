#pragma once

#include "platform/KivoraError.h"

// Failures of the class store, and of every store called while no class is current.
class ClassStoreError : public KivoraError {
public:
    enum class Case { Invalid, NoClass, LastClass, NotFound };

    // `message` is used only by Invalid; the other cases carry fixed texts.
    explicit ClassStoreError(Case errorCase, const QString& message = {});

    static ClassStoreError invalid(const QString& message) { return ClassStoreError(Case::Invalid, message); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
