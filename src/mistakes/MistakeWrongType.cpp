/*
 * Looks up the label and the colour shown for a cause of a mistake, each from its own static table
 * keyed by the enum value. A new cause needs a row in both tables, besides its stored code in the
 * header.
 */
#include "mistakes/MistakeWrongType.h"

QString mistakeWrongTypeTitle(MistakeWrongType type)
{
    static constexpr std::pair<MistakeWrongType, const char*> titles[] = {
        {MistakeWrongType::Calculation, "计算"}, {MistakeWrongType::Concept, "概念"},
        {MistakeWrongType::Careless, "粗心"},    {MistakeWrongType::Unread, "审题"},
        {MistakeWrongType::Other, "其他"},
    };
    return caseText(titles, type);
}

QColor mistakeWrongTypeTint(MistakeWrongType type)
{
    static const std::pair<MistakeWrongType, QColor> tints[] = {
        {MistakeWrongType::Calculation, QColor(37, 99, 235)},
        {MistakeWrongType::Concept, QColor(124, 58, 237)},
        {MistakeWrongType::Careless, QColor(234, 88, 12)},
        {MistakeWrongType::Unread, QColor(13, 148, 136)},
        {MistakeWrongType::Other, QColor(107, 114, 128)},
    };
    return caseValue(tints, type);
}
