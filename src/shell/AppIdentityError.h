#pragma once

#include "platform/KivoraError.h"

// Why the program's icon could not be switched.
class AppIdentityError : public KivoraError {
public:
    enum class Case { Unsupported };

    explicit AppIdentityError(Case errorCase);

    Case errorCase() const { return case_; }

private:
    Case case_;
};
