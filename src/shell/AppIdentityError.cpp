/*
 * Gives the error its one fixed text for the user.
 */
#include "shell/AppIdentityError.h"

AppIdentityError::AppIdentityError(Case errorCase)
    : CaseError(errorCase, QStringLiteral("当前环境不支持更换图标，请在真机上试。"))
{
}
