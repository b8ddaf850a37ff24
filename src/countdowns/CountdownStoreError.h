#pragma once

#include "platform/KivoraError.h"

// Refusals of the countdown store.
class CountdownStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    static CountdownStoreError invalid(const QString& message) { return CountdownStoreError(Case::Invalid, message); }
    static CountdownStoreError notFound() { return CountdownStoreError(Case::NotFound, QStringLiteral("倒数日不存在")); }

    Case errorCase() const { return case_; }

private:
    CountdownStoreError(Case errorCase, const QString& message)
        : KivoraError(message)
        , case_(errorCase)
    {
    }

    Case case_;
};
