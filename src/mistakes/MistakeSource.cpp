#include "mistakes/MistakeSource.h"

QString mistakeSourceTitle(MistakeSource source)
{
    switch (source) {
    case MistakeSource::Homework:
        return QStringLiteral("作业");
    case MistakeSource::Exam:
        return QStringLiteral("考试");
    case MistakeSource::Classwork:
        return QStringLiteral("课堂");
    case MistakeSource::Other:
        break;
    }
    return QStringLiteral("其他");
}

QColor mistakeSourceTint(MistakeSource source)
{
    switch (source) {
    case MistakeSource::Homework:
        return QColor(234, 88, 12);
    case MistakeSource::Exam:
        return QColor(220, 38, 38);
    case MistakeSource::Classwork:
        return QColor(37, 99, 235);
    case MistakeSource::Other:
        break;
    }
    return QColor(107, 114, 128);
}
