/*
 * Looks up the fixed user text of a failure; Invalid has no entry because each throw brings its
 * own.
 */
#include "timetable/TimetableStoreError.h"

#include "storage/CaseTable.h"

QString TimetableStoreError::fixedText(Case errorCase)
{
    static constexpr std::pair<Case, const char*> texts[] = {
        {Case::NotLoggedIn, "请先创建班级"},
        {Case::NotFound, "课程不存在"},
        {Case::SlotTaken, "该节次在所选周次已有课程，请改周次或编辑已有课程"},
    };
    return caseText(texts, errorCase);
}
