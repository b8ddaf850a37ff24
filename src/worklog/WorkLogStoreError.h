#pragma once

#include "storage/StoreError.h"

// A work-log record the store refuses to write, or one it cannot find.
class WorkLogStoreError : public StoreError<WorkLogStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("留痕不存在"); }
};
