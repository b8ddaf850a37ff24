#pragma once

#include "storage/StoreError.h"

// Refusals of the duty store.
class DutyStoreError : public StoreError<DutyStoreError> {
public:
    using StoreError::StoreError;

    static QString fixedText(Case) { return QStringLiteral("记录不存在"); }
};
