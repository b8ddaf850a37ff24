#include "storage/ClassStoreError.h"

namespace {

QString textOf(ClassStoreError::Case errorCase, const QString& message)
{
    switch (errorCase) {
    case ClassStoreError::Case::Invalid:
        return message;
    case ClassStoreError::Case::NoClass:
        return QStringLiteral("请先创建班级");
    case ClassStoreError::Case::LastClass:
        return QStringLiteral("至少保留一个班级");
    case ClassStoreError::Case::NotFound:
        return QStringLiteral("班级不存在");
    }
    return message;
}

} // namespace

ClassStoreError::ClassStoreError(Case errorCase, const QString& message)
    : KivoraError(textOf(errorCase, message))
    , case_(errorCase)
{
}
