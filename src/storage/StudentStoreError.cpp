#include "storage/StudentStoreError.h"

namespace {

QString textOf(StudentStoreError::Case errorCase, const QString& message)
{
    switch (errorCase) {
    case StudentStoreError::Case::Invalid:
        return message;
    case StudentStoreError::Case::NotLoggedIn:
        return QStringLiteral("请先创建班级");
    case StudentStoreError::Case::DuplicateStudentNo:
        return QStringLiteral("该学号已存在");
    case StudentStoreError::Case::NotFound:
        return QStringLiteral("学生不存在");
    }
    return message;
}

} // namespace

StudentStoreError::StudentStoreError(Case errorCase, const QString& message)
    : KivoraError(textOf(errorCase, message))
    , case_(errorCase)
{
}
