/*
 * Looks up the shown title and the chart colour of a source in two tables that both cover the four
 * enum cases; a new case needs a row in each, besides its stored code.
 */
#include "mistakes/MistakeSource.h"

QString mistakeSourceTitle(MistakeSource source)
{
    static constexpr std::pair<MistakeSource, const char*> titles[] = {
        {MistakeSource::Homework, "作业"},
        {MistakeSource::Exam, "考试"},
        {MistakeSource::Classwork, "课堂"},
        {MistakeSource::Other, "其他"},
    };
    return caseText(titles, source);
}

QColor mistakeSourceTint(MistakeSource source)
{
    static const std::pair<MistakeSource, QColor> tints[] = {
        {MistakeSource::Homework, QColor(234, 88, 12)},
        {MistakeSource::Exam, QColor(220, 38, 38)},
        {MistakeSource::Classwork, QColor(37, 99, 235)},
        {MistakeSource::Other, QColor(107, 114, 128)},
    };
    return caseValue(tints, source);
}
