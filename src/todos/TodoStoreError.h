#pragma once

#include "platform/KivoraError.h"

// A to-do the store refuses to write, or one it cannot find.
class TodoStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    // `message` is used only by Invalid; NotFound says "待办不存在".
    explicit TodoStoreError(Case errorCase, const QString& message = {});

    static TodoStoreError invalid(const QString& message) { return TodoStoreError(Case::Invalid, message); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
