#include "seating/SeatingStoreError.h"

namespace {

QString textOf(SeatingStoreError::Case errorCase, const QString& message)
{
    switch (errorCase) {
    case SeatingStoreError::Case::Invalid:
        return message;
    case SeatingStoreError::Case::NotLoggedIn:
        return QStringLiteral("请先创建班级");
    case SeatingStoreError::Case::NotFound:
        return QStringLiteral("座位方案不存在");
    }
    return message;
}

} // namespace

SeatingStoreError::SeatingStoreError(Case errorCase, const QString& message)
    : KivoraError(textOf(errorCase, message))
    , case_(errorCase)
{
}
