#pragma once

#include "storage/StoreError.h"

// Refusals of the countdown store.
class CountdownStoreError : public StoreError<CountdownStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("倒数日不存在"); }
};
