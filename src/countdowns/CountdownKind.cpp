#include "countdowns/CountdownKind.h"

QString countdownKindTitle(CountdownKind kind)
{
    switch (kind) {
    case CountdownKind::Exam:
        return QStringLiteral("考试");
    case CountdownKind::Holiday:
        return QStringLiteral("节日");
    case CountdownKind::Activity:
        return QStringLiteral("活动");
    case CountdownKind::Birthday:
        return QStringLiteral("生日");
    case CountdownKind::School:
        return QStringLiteral("学期");
    case CountdownKind::Other:
        break;
    }
    return QStringLiteral("其他");
}

QColor countdownKindTint(CountdownKind kind)
{
    switch (kind) {
    case CountdownKind::Exam:
        return QColor(0xDC2626);
    case CountdownKind::Holiday:
        return QColor(0xEA580C);
    case CountdownKind::Activity:
        return QColor(0x7C3AED);
    case CountdownKind::Birthday:
        return QColor(0xDB2777);
    case CountdownKind::School:
        return QColor(0x2563EB);
    case CountdownKind::Other:
        break;
    }
    return QColor(0x6B7280);
}
