/*
 * Supplies the fixed error texts; Invalid has none, as its message comes with the error.
 */
#include "seating/SeatingStoreError.h"

#include "storage/CaseTable.h"

QString SeatingStoreError::fixedText(Case errorCase)
{
    static constexpr std::pair<Case, const char*> texts[] = {
        {Case::NotLoggedIn, "请先创建班级"},
        {Case::NotFound, "座位方案不存在"},
    };
    return caseText(texts, errorCase);
}
