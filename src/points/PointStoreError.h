#pragma once

#include "platform/KivoraError.h"

// Refusals of the point store.
class PointStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    static PointStoreError invalid(const QString& message) { return PointStoreError(Case::Invalid, message); }
    static PointStoreError notFound() { return PointStoreError(Case::NotFound, QStringLiteral("记录不存在")); }

    Case errorCase() const { return case_; }

private:
    PointStoreError(Case errorCase, const QString& message)
        : KivoraError(message)
        , case_(errorCase)
    {
    }

    Case case_;
};
