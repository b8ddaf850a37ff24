/*
 * Looks up the user-facing text of a class store failure; Invalid has no row in the table.
 */
#include "storage/ClassStoreError.h"

#include "storage/CaseTable.h"

QString ClassStoreError::fixedText(Case errorCase)
{
    static constexpr std::pair<Case, const char*> texts[] = {
        {Case::NoClass, "请先创建班级"},
        {Case::LastClass, "至少保留一个班级"},
        {Case::NotFound, "班级不存在"},
    };
    return caseText(texts, errorCase);
}
