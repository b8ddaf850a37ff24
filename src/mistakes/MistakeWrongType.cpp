#include "mistakes/MistakeWrongType.h"

QString mistakeWrongTypeTitle(MistakeWrongType type)
{
    switch (type) {
    case MistakeWrongType::Calculation:
        return QStringLiteral("计算");
    case MistakeWrongType::Concept:
        return QStringLiteral("概念");
    case MistakeWrongType::Careless:
        return QStringLiteral("粗心");
    case MistakeWrongType::Unread:
        return QStringLiteral("审题");
    case MistakeWrongType::Other:
        break;
    }
    return QStringLiteral("其他");
}

QColor mistakeWrongTypeTint(MistakeWrongType type)
{
    switch (type) {
    case MistakeWrongType::Calculation:
        return QColor(37, 99, 235);
    case MistakeWrongType::Concept:
        return QColor(124, 58, 237);
    case MistakeWrongType::Careless:
        return QColor(234, 88, 12);
    case MistakeWrongType::Unread:
        return QColor(13, 148, 136);
    case MistakeWrongType::Other:
        break;
    }
    return QColor(107, 114, 128);
}
