#pragma once

#include "platform/KivoraError.h"

// Refusals of the mistake notebook.
class MistakeStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    static MistakeStoreError invalid(const QString& message) { return MistakeStoreError(Case::Invalid, message); }
    static MistakeStoreError notFound() { return MistakeStoreError(Case::NotFound, QStringLiteral("错题不存在")); }

    Case errorCase() const { return case_; }

private:
    MistakeStoreError(Case errorCase, const QString& message)
        : KivoraError(message)
        , case_(errorCase)
    {
    }

    Case case_;
};
