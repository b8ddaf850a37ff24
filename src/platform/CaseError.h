#pragma once

#include "platform/KivoraError.h"

// An error whose cases a caller can tell apart besides the text the teacher
// reads. `CaseEnum` is the error's own enumeration, declared beside it; the
// error derives from CaseError<CaseEnum> and reaches it as `Case`.
template <typename CaseEnum>
class CaseError : public KivoraError {
public:
    using Case = CaseEnum;

    Case errorCase() const { return case_; }

protected:
    CaseError(Case errorCase, const QString& message)
        : KivoraError(message)
        , case_(errorCase)
    {
    }

private:
    Case case_;
};
