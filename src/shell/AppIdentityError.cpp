#include "shell/AppIdentityError.h"

AppIdentityError::AppIdentityError(Case errorCase)
    : KivoraError(QStringLiteral("当前环境不支持更换图标，请在真机上试。"))
    , case_(errorCase)
{
}
