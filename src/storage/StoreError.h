#pragma once

#include "platform/CaseError.h"

// The refusals of most record stores: a record that fails a check, or one that
// is not there.
enum class RecordStoreErrorCase { Invalid, NotFound };

// A store's refusal. Invalid carries the text of the check that failed; every
// other case reads the store's fixed text, `Derived::fixedText(case)`.
template <typename Derived, typename CaseEnum = RecordStoreErrorCase>
class StoreError : public CaseError<CaseEnum> {
public:
    using Case = CaseEnum;

    // `message` is used only by Invalid.
    explicit StoreError(Case errorCase, const QString& message = {})
        : CaseError<CaseEnum>(errorCase, errorCase == Case::Invalid ? message : Derived::fixedText(errorCase))
    {
    }

    static Derived invalid(const QString& message) { return Derived(Case::Invalid, message); }
    static Derived notFound() { return Derived(Case::NotFound); }
};
