#include "homework/HomeworkStatus.h"

namespace HomeworkStatuses {

QList<HomeworkStatus> all()
{
    return allCases<HomeworkStatus>();
}

QString title(HomeworkStatus status)
{
    switch (status) {
    case HomeworkStatus::Submitted:
        return QStringLiteral("已交");
    case HomeworkStatus::Missing:
        return QStringLiteral("未交");
    case HomeworkStatus::Late:
        return QStringLiteral("迟交");
    case HomeworkStatus::Revise:
        return QStringLiteral("订正");
    case HomeworkStatus::Excellent:
        break;
    }
    return QStringLiteral("优秀");
}

QColor color(HomeworkStatus status)
{
    switch (status) {
    case HomeworkStatus::Submitted:
        return QColor(0x16, 0xA3, 0x4A);
    case HomeworkStatus::Missing:
        return QColor(0xDC, 0x26, 0x26);
    case HomeworkStatus::Late:
        return QColor(0xEA, 0x58, 0x0C);
    case HomeworkStatus::Revise:
        return QColor(0xD9, 0x77, 0x06);
    case HomeworkStatus::Excellent:
        break;
    }
    return QColor(0x7C, 0x3A, 0xED);
}

bool isConcern(HomeworkStatus status)
{
    return status == HomeworkStatus::Missing || status == HomeworkStatus::Late || status == HomeworkStatus::Revise;
}

HomeworkStatus fromStored(const std::optional<QString>& code)
{
    if (!code) {
        return HomeworkStatus::Missing;
    }
    return fromStoredCode<HomeworkStatus>(*code).value_or(HomeworkStatus::Missing);
}

} // namespace HomeworkStatuses
