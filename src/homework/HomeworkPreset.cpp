/*
 * Builds the fixed presets anew on each call; their order sets the chip order.
 */
#include "homework/HomeworkPreset.h"

QList<HomeworkPreset> HomeworkPreset::all()
{
    return {{QStringLiteral("语文练习"), Subject::chinese()},
            {QStringLiteral("数学练习"), Subject::math()},
            {QStringLiteral("英语练习"), Subject::english()}};
}
