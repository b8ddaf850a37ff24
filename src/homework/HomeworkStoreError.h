#pragma once

#include "platform/KivoraError.h"

// Failures of the homework store.
class HomeworkStoreError : public KivoraError {
public:
    enum class Case { Invalid, NotFound };

    // `message` is used only by Invalid; NotFound reads "作业不存在".
    explicit HomeworkStoreError(Case errorCase, const QString& message = {});

    static HomeworkStoreError invalid(const QString& message) { return HomeworkStoreError(Case::Invalid, message); }

    Case errorCase() const { return case_; }

private:
    Case case_;
};
