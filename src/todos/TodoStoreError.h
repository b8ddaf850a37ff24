#pragma once

#include "storage/StoreError.h"

// A to-do the store refuses to write, or one it cannot find.
class TodoStoreError : public StoreError<TodoStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("待办不存在"); }
};
