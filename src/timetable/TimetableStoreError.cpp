#include "timetable/TimetableStoreError.h"

namespace {

QString textOf(TimetableStoreError::Case errorCase, const QString& message)
{
    switch (errorCase) {
    case TimetableStoreError::Case::Invalid:
        return message;
    case TimetableStoreError::Case::NotLoggedIn:
        return QStringLiteral("请先创建班级");
    case TimetableStoreError::Case::NotFound:
        return QStringLiteral("课程不存在");
    case TimetableStoreError::Case::SlotTaken:
        return QStringLiteral("该节次在所选周次已有课程，请改周次或编辑已有课程");
    }
    return message;
}

} // namespace

TimetableStoreError::TimetableStoreError(Case errorCase, const QString& message)
    : KivoraError(textOf(errorCase, message))
    , case_(errorCase)
{
}
