/*
 * Looks up the fixed message of an error case; Invalid has no row because its text is supplied
 * where it is thrown.
 */
#include "storage/StudentStoreError.h"

#include "storage/CaseTable.h"

QString StudentStoreError::fixedText(Case errorCase)
{
    static constexpr std::pair<Case, const char*> texts[] = {
        {Case::NotLoggedIn, "请先创建班级"},
        {Case::DuplicateStudentNo, "该学号已存在"},
        {Case::NotFound, "学生不存在"},
    };
    return caseText(texts, errorCase);
}
