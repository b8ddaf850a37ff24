#pragma once

#include "platform/KivoraError.h"

// A work-log record the store refuses to write, or one it cannot find.
class WorkLogStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    // `message` is used only by Invalid; NotFound says "留痕不存在".
    explicit WorkLogStoreError(Case errorCase, const QString& message = {});

    static WorkLogStoreError invalid(const QString& message) { return WorkLogStoreError(Case::Invalid, message); }
    static WorkLogStoreError notFound() { return WorkLogStoreError(Case::NotFound); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
