/*
 * Defines the causes of a mistake and ties each to a stored text code, a title and a tint.
 */
#pragma once

#include "storage/StoredCodes.h"

#include <QColor>
#include <QString>

// The cause of a mistake.
enum class MistakeWrongType { Calculation, Concept, Careless, Unread, Other };

template <>
struct StoredCodes<MistakeWrongType> {
    // The codes are spelled out apart from the enumerator names, so renaming an enumerator leaves
    // the stored text alone.
    static constexpr std::pair<MistakeWrongType, const char*> table[] = {
        {MistakeWrongType::Calculation, "calculation"},
        {MistakeWrongType::Concept, "concept"},
        {MistakeWrongType::Careless, "careless"},
        {MistakeWrongType::Unread, "unread"},
        {MistakeWrongType::Other, "other"},
    };
};

// "计算", "概念", "粗心", "审题", "其他".
QString mistakeWrongTypeTitle(MistakeWrongType type);
QColor mistakeWrongTypeTint(MistakeWrongType type);
