/*
 * Words the reasons given for sample rows and mismatched numbers.
 */
#include "spreadsheet/RowStudent.h"

QString RowStudent::otherStudentReason() const
{
    // One arg() call fills all three markers, so a "%1" inside a name stays plain text.
    return QStringLiteral("学号 %1 是%2，表中姓名为%3").arg(number, numberHolderName, name);
}

QString RowStudent::sampleReason()
{
    return QStringLiteral("模板示例行，未导入");
}
