#pragma once

#include "platform/CaseError.h"

enum class AppIdentityErrorCase { Unsupported };

// Why the program's icon could not be switched.
class AppIdentityError : public CaseError<AppIdentityErrorCase> {
public:
    explicit AppIdentityError(Case errorCase);
};
