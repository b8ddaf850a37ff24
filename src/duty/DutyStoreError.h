#pragma once

#include "platform/KivoraError.h"

// Refusals of the duty store.
class DutyStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    static DutyStoreError invalid(const QString& message) { return DutyStoreError(Case::Invalid, message); }
    static DutyStoreError notFound() { return DutyStoreError(Case::NotFound, QStringLiteral("记录不存在")); }

    Case errorCase() const { return case_; }

private:
    DutyStoreError(Case errorCase, const QString& message)
        : KivoraError(message)
        , case_(errorCase)
    {
    }

    Case case_;
};
