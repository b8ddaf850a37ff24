/*
 * Defines the sources of a mistake and the text code each one is stored under; rows already saved
 * hold these texts, so a code has to stay as it is.
 */
#pragma once

#include "storage/StoredCodes.h"

#include <QColor>
#include <QString>

// Where a mistake came from.
enum class MistakeSource { Homework, Exam, Classwork, Other };

template <>
struct StoredCodes<MistakeSource> {
    static constexpr std::pair<MistakeSource, const char*> table[] = {
        {MistakeSource::Homework, "homework"},
        {MistakeSource::Exam, "exam"},
        {MistakeSource::Classwork, "classwork"},
        {MistakeSource::Other, "other"},
    };
};

// "作业", "考试", "课堂", "其他".
QString mistakeSourceTitle(MistakeSource source);
QColor mistakeSourceTint(MistakeSource source);
