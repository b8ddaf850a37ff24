#pragma once

#include "storage/StoreError.h"

// Refusals of the mistake notebook.
class MistakeStoreError : public StoreError<MistakeStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("错题不存在"); }
};
