#pragma once

#include "storage/StoreError.h"

// Refusals of the point store.
class PointStoreError : public StoreError<PointStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("记录不存在"); }
};
