#pragma once

#include "storage/StoreError.h"

// Failures of the homework store.
class HomeworkStoreError : public StoreError<HomeworkStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("作业不存在"); }
};
